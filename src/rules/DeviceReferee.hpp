#pragma once

#include <optional>

#include "rules/NewRoom.hpp"
#include "rules/Referee.hpp"

namespace quillori::rules {

/// Plays the server's part in a match against the computer: it remembers the last room it accepted and judges
/// each request against that. Until a room has been generated it refuses everything.
class DeviceReferee {
 public:
  DeviceReferee() = default;
  /// Takes over a match that is under way.
  explicit DeviceReferee(Room accepted) : acceptedRoom_(std::move(accepted)) {}

  /// Starts a new match in place of any earlier one.
  Room generateRoom(const RoomSeed& seed, base::Date now, base::Random& random);

  const std::optional<Room>& acceptedRoom() const { return acceptedRoom_; }

  Ruling endTurn(TurnRequest request, base::Date now);
  Ruling endTurnSuperSwap(TurnRequest request, base::Date now);
  Ruling resignGame(TurnRequest request, base::Date now);

 private:
  Ruling remember(Ruling ruling);

  std::optional<Room> acceptedRoom_;
};

}  // namespace quillori::rules
