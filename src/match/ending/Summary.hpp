#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/Records.hpp"
#include "engine/Scope.hpp"
#include "engine/widgets/Button.hpp"

namespace quillori::match {

class Table;

enum class ShareKind { SocialNetwork, Microblog, Email };

/// What the end panel holds in its second stage: the two players with their scores, the reward, the share
/// buttons and the ways on, which stand inside the panel against the computer and in a row below it
/// elsewhere. It only shows; what the buttons do is given to it.
class Summary {
 public:
  struct Contestant {
    std::string name;
    std::string picture;
    int score = 0;
  };

  struct Content {
    /// The player, then the opponent.
    std::array<Contestant, 2> contestants;
    /// What the match paid; a summary of a match that pays nothing has neither line nor bar.
    std::string coinLine;
    /// A doubled reward names both numbers, in a smaller line.
    bool isDoubled = false;
    bool isHighScore = false;
    /// Said only where there is no high score to announce.
    bool isOpponentQuillori = false;
  };

  /// A button without an action is never enabled.
  struct Actions {
    std::function<void(ShareKind)> onShare;
    std::function<void()> onRematch;
    std::function<void()> onLobby;
    std::function<void()> onAddFriend;
  };

  /// `panel` is the group that EndPanel hands out.
  Summary(engine::Scope& scope, Table& table, const engine::Group& panel, const Content& content,
          Actions actions);

  /// The panel's own picture, taller where the ways on stand inside it.
  static const data::Picture& panelPicture(const Table& table);
  /// How far the second stage reaches below the panel's centre.
  static float reachBelow(const Table& table);

  /// Where the reward takes off, in content coordinates; only for a summary with a coin line.
  engine::Point coinPoint() const;
  /// The share buttons act from the start, and the ways on only after this.
  void enableWaysOn() const;
  /// A share that has been rewarded is spent.
  void disableShare(ShareKind kind) const;
  /// Replaces the add-friend button by its spent form, and says so.
  void showFriendAdded();

 private:
  void addPlate(const Contestant& contestant, float x, float y) const;
  void addRemark(const Content& content, float y) const;
  void addShareButtons(float captionY, float y);
  void addEndButtons();

  engine::Scope& scope_;
  Table& table_;
  engine::Group panel_;
  Actions actions_;
  engine::Text textCoin_;
  std::array<engine::Button, 3> shareButtons_;
  engine::Button rematchButton_;
  engine::Button lobbyButton_;
  engine::Button addFriendButton_;
};

}  // namespace quillori::match
