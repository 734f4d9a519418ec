#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Module.hpp"
#include "app/Modules.hpp"
#include "app/Navigator.hpp"
#include "app/State.hpp"
#include "app/ToldMoves.hpp"
#include "base/Random.hpp"
#include "data/Metrics.hpp"
#include "engine/Engine.hpp"
#include "engine/Scope.hpp"

namespace quillori {

namespace data {
struct Texts;
}
namespace services {
class Backend;
}
class SaveFile;
class ScoredMatch;
class Screen;
struct Settings;

/// Why an account leaves the device.
enum class SignOutCause {
  /// In the settings.
  Asked,
  LostConnection,
  /// The stored password or account is refused.
  RefusedPassword,
  ExpiredToken,
  /// The guest account's sign-in is refused, by the services or by the player, who withholds the permission.
  RefusedGuest,
  /// A sign-in keeps failing while the connection is up.
  SignInFailed,
  /// The account's information is refused just after a sign-in.
  RefusedAccountInfo,
  /// The record says signed in but holds no way into the account.
  NoWayIn,
};

/// The groups that everything is drawn in, from the bottom up.
struct Layers {
  engine::Group screens;
  engine::Group header;
  /// What covers the header bar: a match's pop-ups, help pages, the tutorial's pointers, the sign-in forms.
  engine::Group popUps;
  /// The splash, the loading overlays, the push banner, offers and the house ad.
  engine::Group overlays;
};

/// One running copy of the game: its shared state and its modules, which reach one another through it
/// (`app.lobby->show()`). It does nothing until the engine sends `Start`.
class App : public Modules {
 public:
  /// The engine and the settings must outlive it.
  App(engine::Engine& engine, const Settings& settings, std::uint64_t seed);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Makes an `Implementation(app, arguments...)`, keeps it, and puts it into a slot.
  template <class Implementation, class Interface, class... Arguments>
  Implementation& wire(Slot<Interface>& slot, Arguments&&... arguments) {
    auto module = std::make_unique<Implementation>(*this, std::forward<Arguments>(arguments)...);
    Implementation& wired = *module;
    slot.module_ = &wired;
    modules_.push_back(std::move(module));
    return wired;
  }

  /// The texts of the application language as it was at the last followAppLanguage().
  const data::Texts& texts() const { return *texts_; }
  /// Takes up the texts of the record's application language.
  void followAppLanguage();

  /// The one door through which what is on show and the way back change.
  Navigator& navigator() { return navigator_; }
  const Navigator& navigator() const { return navigator_; }
  /// The screen that answers for the navigator's state; null in the states between screens.
  Screen* currentScreen() const;
  /// The match that is on show, or that the chat or the store covers; null when there is none.
  ScoredMatch* openMatch() const;
  /// Hides the current screen and any match under it, for an event that takes the player elsewhere.
  void closeCurrentScreen();
  /// Takes down the loading overlay and the activity indicator.
  void stopWaiting();

  const std::string& playerId() const { return player.authentication.playerId; }
  const std::string& ticket() const { return player.authentication.ticket; }
  bool isAndroid() const { return engine.device().platform == engine::Platform::Android; }

  /// Loads the player record, or makes and saves a new one, and starts the modules.
  void start();
  /// Writes the player record to the save file. A failure is logged.
  void saveRecord();
  /// The one way out of an account, whatever the cause. It keeps the leaving account's record for its next
  /// sign-in here, forgets the account, returns the player record to its defaults and shows the account menu
  /// in place of the header bar. The caller has hidden its own screen. Only a sign-out that the player asked
  /// for starts the language, the music and the effects afresh; any other leaves them as the player had them.
  void signOut(SignOutCause cause);
  /// After a sign-in: gives back the record that this account left here when it signed out, if there is one.
  void takeBackSignedOutRecord();

  engine::Engine& engine;
  const Settings& settings;
  const data::Metrics metrics;
  const Layers layers;
  /// Never closes. A screen's showings are its children.
  engine::Scope scope;
  /// For work that outlives a screen but not the sign-in, such as an upload or a resignation.
  engine::Scope session;
  base::Random random;
  /// Requests normally go through app/Retry.hpp.
  const std::unique_ptr<services::Backend> backend;

  PlayerRecord player;
  /// The open match, or the one about to be opened.
  std::optional<rules::Room> room;
  Opponent opponent;
  Entitlements entitlements;
  TurnQueue turnQueue;

  /// The dictionaries' key, from the version check.
  std::string dictionaryKey;
  /// The unread messages of the room being opened.
  int unreadChats = 0;
  /// The last move of each online match that the player has been told of on this device; the save file keeps
  /// it, so that a move is told once, whichever road brings it and across a restart.
  ToldMoves toldMoves;
  /// The one retry counter that all requests share.
  int retryCount = 0;
  /// To be set before the resume that it belongs to; a suspend clears it.
  std::optional<PendingPush> pendingPush;
  /// The back-end has been sent this device's push token since the last start or resume.
  bool isPushTokenSent = false;
  /// A social login is under way, which a resume must not disturb.
  bool waitsForSocialSignIn = false;
  /// The server's switch for advertising inside matches.
  bool matchAdsOn = true;
  /// The place reached in the advertising rotation, which runs on from one match to the next.
  int matchAdRotation = 0;
  /// An advertisement covers the match.
  bool matchAdShowing = false;

 private:
  /// Keeps the record of the account that is signed in among the signed-out records.
  void keepSignedOutRecord();
  /// Puts the record in force: the texts and the music follow it.
  void takeUp(PlayerRecord record);

  Navigator navigator_{*this};
  const std::unique_ptr<SaveFile> saveFile_;
  const data::Texts* texts_ = nullptr;
  std::vector<std::unique_ptr<Module>> modules_;
};

}  // namespace quillori
