#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/screens/Screen.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// The picture of the display that the end of a match leaves in the documents area, for the score shares.
inline constexpr std::string_view kShareScorePicture = "shareScore.jpg";

/// Where the player agreed to link the account, which decides how the wait looks and how the link ends.
enum class LinkEntry { ScoreShare, CreateGame, Settings };

/// Signing in with the social network, and linking the account to it; the identity it gives is kept in
/// PlayerRecord::SocialIdentity. It logs out of the network at a sign-out.
class SocialSignIn : public Module {
 public:
  using Module::Module;

  /// The account menu's way in. It ends in Login::withSocialToken(), or with the loading overlay hidden and
  /// `waitsForSocialSignIn` cleared.
  virtual void signInToSocialNetwork() = 0;
  /// Answers the network's current token, after a login if it has none; nothing when that is cancelled.
  virtual void renewAccessToken(engine::Scope& scope,
                                std::function<void(const std::optional<std::string>&)> listener) = 0;
  /// Logs in to the network and links that identity to the account. Failures get their own alerts; for the
  /// settings, so does success, after the player's picture has been fetched. Closing the scope only silences
  /// the listener.
  virtual void link(engine::Scope& scope, LinkEntry entry, std::function<void(bool linked)> listener) = 0;
};

/// Inviting, following, sharing and rating, and the coins that they earn.
class Sharing : public Module {
 public:
  using Module::Module;

  virtual void inviteFriends() = 0;
  virtual void followGameOnMicroblog() = 0;
  virtual void shareGameOnSocialNetwork() = 0;
  virtual void shareGameOnMicroblog() = 0;
  virtual void rateGame() = 0;
  /// Opens the mail form, and pays nothing.
  virtual void showMail(std::string_view to, std::string_view subject) = 0;
  /// The store's rating dialog alone, which leaves the player record as it is.
  virtual void showRatingDialog() = 0;

  /// These share kShareScorePicture of the match `roomId`, which the reward is for, and call back whenever
  /// the back-end has answered for the reward. That may be after the match, so guard the callback.
  virtual void shareScoreOnSocialNetwork(const std::string& roomId, std::function<void()> onRewarded) = 0;
  virtual void shareScoreOnMicroblog(const std::string& roomId, std::function<void()> onRewarded) = 0;
  virtual void shareScoreByMail(const std::string& roomId, std::function<void()> onRewarded) = 0;
};

/// The player's friends on the social network, to play with or to invite.
class FriendListScreen : public Screen {
 public:
  using Screen::Screen;

  /// Fetches the friends of the linked identity, and then opens the screen.
  virtual void show() = 0;
};

}  // namespace quillori
