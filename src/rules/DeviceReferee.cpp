#include "rules/DeviceReferee.hpp"

#include <algorithm>

namespace quillori::rules {

using base::Date;

using base::Random;

Room DeviceReferee::generateRoom(const RoomSeed& seed, Date now, Random& random) {
  return acceptedRoom_.emplace(rules::generateRoom(seed, now, random));
}

Ruling DeviceReferee::botEndTurn(TurnRequest request, Date now) {
  if (!acceptedRoom_) return {std::move(request.room), Refusal::NoMatch};
  return remember(endTurn(*acceptedRoom_, std::move(request), now));
}

Ruling DeviceReferee::botEndTurnSuperSwap(TurnRequest request, Date now) {
  if (!acceptedRoom_) return {std::move(request.room), Refusal::NoMatch};
  return remember(endTurnSuperSwap(*acceptedRoom_, std::move(request), now));
}

Ruling DeviceReferee::botResignGame(TurnRequest request, Date now) {
  if (!acceptedRoom_) return {std::move(request.room), Refusal::NoMatch};
  Ruling ruling = resignGame(*acceptedRoom_, request.currentPlayerId, now);
  if (ruling.isAccepted()) acceptedRoom_ = ruling.result;
  return ruling;
}

Ruling DeviceReferee::remember(Ruling ruling) {
  const Room& room = ruling.result;
  const bool isWoundUp = room.completed && std::ranges::all_of(room.players, &PlayerEntry::hasSeenEnd);
  if (ruling.isAccepted() && !isWoundUp && !room.resigned) acceptedRoom_ = room;
  return ruling;
}

}  // namespace quillori::rules
