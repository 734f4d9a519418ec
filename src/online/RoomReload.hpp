#pragma once

#include "base/Date.hpp"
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

  /// A boost that a refused turn spent, and that the player did not hold for the match.
  enum class MissingBoost { None, Charge, SuperSwap };

  /// A room that the back-end answered, and the stamp of the table's room when the question left.
  struct Answer {
    rules::Room room;
    base::Date knownWhenAsked;
    /// The answer refused a request of the table's: whatever it lays out, the player is told why.
    bool isRefusal = false;
    /// The refusal was for this boost, which the table then gives up.
    MissingBoost missingBoost = MissingBoost::None;
  };

  /// For a change that is known of: shows the activity indicator, and insists.
  void reloadRoom();
  /// For a request that the back-end refused because the room is not as the table holds it: fetches the
  /// room, lays it out whatever its age, and tells the player.
  void bringRoom();
  /// For one that is only possible: asks once, unseen, and leaves the table alone unless play has moved on,
  /// the back-end holds another last move or an older room, or the player's turn is on its way. Nothing while
  /// a reload is on its way.
  void catchUp();
  /// For one that a nudge should be about to announce: catches up unless a new room comes soon.
  void expectChange();
  /// Lays the room out and plays its announcements. The back-end's answer wins over the table's room when
  /// the table has not changed since the question left, even if it is older (the back-end may have gone back
  /// to an earlier copy of its data); otherwise it counts only if it is not older than the table's. One that
  /// comes while the player's own turn is on its way waits for the end of that, and then counts only if it is
  /// newer than the turn's; none takes a paid Word of God off the board.
  void offer(const Answer& answer);

 private:
  void take(const Answer& answer, bool isAfterOwnTurn);
  bool isOver() const;
  void getRoom(bool isRefusal);
  void show(const Answer& answer);

  Table& table_;
  OnlineMode& mode_;
  engine::Scope reload_;
  engine::Scope catchUp_;
  bool isReloading_ = false;
  /// The reload that is waiting to go answers a refusal.
  bool isRefusalPending_ = false;
  /// The player has been told that the match was resigned or declined, or is gone.
  bool isAbandoned_ = false;
};

}  // namespace quillori::match
