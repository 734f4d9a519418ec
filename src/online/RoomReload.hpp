#pragma once

#include "engine/Scope.hpp"
#include "rules/Room.hpp"

namespace quillori::match {

class OnlineMode;
class Table;

/// Whether a turn has been played in `fetched`, or the match has ended, since `known`. The use of a power
/// does not count.
bool hasMovedOn(const rules::Room& fetched, const rules::Room& known);

/// Fetches the room when it has changed behind the player's back, and brings it onto the table.
class RoomReload {
 public:
  RoomReload(Table& table, OnlineMode& mode);

  /// For a change that is known of: shows the activity indicator, and insists.
  void reloadRoom();
  /// For one that is only possible: asks once, unseen, and leaves the table alone unless play has moved on.
  /// Nothing while a reload is on its way.
  void catchUp();
  /// For one that a nudge should be about to announce: catches up unless a new room comes soon.
  void expectChange();
  /// Lays the room out and plays its announcements, unless it is older than the table's. One that comes while
  /// the player's own turn is on its way waits for the end of that, and counts only if it is newer than the
  /// turn's; none takes a paid Word of God off the board.
  void offer(const rules::Room& room);

 private:
  void take(const rules::Room& room, bool isAfterOwnTurn);
  bool isOver() const;
  void getRoom();
  void show(const rules::Room& room);

  Table& table_;
  OnlineMode& mode_;
  engine::Scope reload_;
  engine::Scope catchUp_;
  bool isReloading_ = false;
  /// The player has been told that the match was resigned or declined, or is gone.
  bool isAbandoned_ = false;
};

}  // namespace quillori::match
