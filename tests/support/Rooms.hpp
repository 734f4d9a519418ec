#pragma once

#include <string>
#include <string_view>

#include "rules/Room.hpp"

namespace quillori::test {

/// An English match as a test pictures it. A row is seven piles parted by blanks, such as "C A T DOG - ? E":
/// "-" is an empty column and "?" a wild card.
struct RoomSketch {
  std::string_view own = "C A T S D O G";
  std::string_view opponent = "B I R E N L U";
  /// The cards that are still to be dealt, in order.
  std::string_view deck = "ETAOINSRHDLUCMETAOINSR";
  /// Wild cards that wait on the player's centre slot.
  int calledCards = 0;
  bool isPlayersTurn = true;
};

/// The player sits first. Both have had a turn, so no super charge is offered.
rules::Room roomOf(const RoomSketch& sketch, const std::string& playerId = "ME",
                   const std::string& opponentId = "THEM");

/// A row in the notation of RoomSketch.
std::string sketchOf(const rules::Row& row);

}  // namespace quillori::test
