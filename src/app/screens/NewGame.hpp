#pragma once

#include "app/screens/Screen.hpp"
#include "rules/Level.hpp"

namespace quillori {

namespace services {
class Relay;
}

/// Where the opponent of a new online match is chosen.
class CreateGameScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
};

/// The search for a player by name. It types in the header bar's search field.
class SearchFriendScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
};

/// The menu of the computer's three levels.
class SinglePlayerScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
};

/// The four ways into a match.
class GameStart : public Module {
 public:
  using Module::Module;

  virtual void newRandomGame() = 0;
  /// Against `App::opponent`.
  virtual void newGameAgainstOpponent() = 0;
  virtual void newBotGame(rules::Level level) = 0;
  /// Opens `App::room`. The caller has set the selection's `matchEntry`, `language` and `gameMode`.
  virtual void resumeOnlineGame() = 0;
};

/// The picker of a match's background.
class BackgroundSelectScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
  /// Brings the locks in line with the player record.
  virtual void updateThemeLocks() = 0;
};

/// The versus screen, which covers a match until its table is ready.
class MatchIntroScreen : public Screen {
 public:
  using Screen::Screen;

  /// Shows the player against `App::opponent`, and then opens the match.
  virtual void show() = 0;
  virtual bool isShown() const = 0;

  void backKey() override {}
};

/// Owns and pumps the connection to the relay, which the lobby opens and each online match uses.
class RelayConnection : public Module {
 public:
  using Module::Module;

  virtual services::Relay& relayClient() = 0;
};

}  // namespace quillori
