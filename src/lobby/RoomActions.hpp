#pragma once

#include "app/Retry.hpp"
#include "engine/Scope.hpp"
#include "rules/Room.hpp"

namespace quillori {

class App;
class GameRow;

/// What the player can do with a listed game. Declining, resigning and poking are sent until answered, also
/// after a sign-in again or once a lost connection is back; the next load shows what came of them.
class RoomActions {
 public:
  RoomActions(engine::Scope& scope, App& app) : scope_(scope), app_(app) {}

  /// These two offer the download instead when the game's dictionary is missing. `idx` is the room's position
  /// in `playersTurn`, if it is there, and `rowPosition` that of its row.
  void open(const GameRow& row, std::optional<int> idx);
  void accept(const GameRow& row, int idx, std::size_t rowPosition);

  void decline(const rules::Room& room);
  /// Asks first.
  void resign(const rules::Room& room);
  void poke(const rules::Room& room);

 private:
  bool select(const GameRow& row, std::optional<int> idx);
  void enterMatch();
  void sendResignation(const rules::Room& room);
  /// Giving up a refused request brings the lobby up to date, to show the game as it stands: in full, or by
  /// its rows alone.
  Site siteOf(bool reloadsInFull);

  engine::Scope& scope_;
  App& app_;
};

}  // namespace quillori
