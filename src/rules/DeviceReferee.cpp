#include "rules/DeviceReferee.hpp"

#include <algorithm>

namespace quillori::rules {

using base::Date;

using base::Random;

// Stands between the caller and the rules' functions of the same names, supplying the stored room
// as the one to judge by. Without a stored room the request's own room goes back with a refusal.
// An accepted ruling replaces the stored room, except where remember() holds it back.
Room DeviceReferee::generateRoom(const RoomSeed& seed, Date now, Random& random) {
  return acceptedRoom_.emplace(rules::generateRoom(seed, now, random));
}

Ruling DeviceReferee::endTurn(TurnRequest request, Date now) {
  if (!acceptedRoom_) return {std::move(request.room), Refusal::NoMatch};
  return remember(rules::endTurn(*acceptedRoom_, std::move(request), now));
}

Ruling DeviceReferee::endTurnSuperSwap(TurnRequest request, Date now) {
  if (!acceptedRoom_) return {std::move(request.room), Refusal::NoMatch};
  return remember(rules::endTurnSuperSwap(*acceptedRoom_, std::move(request), now));
}

Ruling DeviceReferee::resignGame(TurnRequest request, Date now) {
  if (!acceptedRoom_) return {std::move(request.room), Refusal::NoMatch};
  // Stores the result itself, since remember() passes over a resigned room.
  Ruling ruling = rules::resignGame(*acceptedRoom_, request.playerId, now);
  if (ruling.isAccepted()) acceptedRoom_ = ruling.room;
  return ruling;
}

Ruling DeviceReferee::remember(Ruling ruling) {
  const Room& room = ruling.room;
  // Completed is not enough: until both players have seen the end, the room is still stored, so
  // that the remaining requests are judged against it.
  const bool isWoundUp = room.completed && std::ranges::all_of(room.players, &PlayerEntry::hasSeenEnd);
  if (ruling.isAccepted() && !isWoundUp && !room.resigned) acceptedRoom_ = room;
  return ruling;
}

}  // namespace quillori::rules
