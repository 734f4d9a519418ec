#include "lobby/RoomLists.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quillori {
namespace {

bool takeOut(std::vector<rules::Room>& rooms, const std::string& id) {
  return std::erase_if(rooms, [&](const rules::Room& room) { return room.id == id; }) > 0;
}

}  // namespace

void RoomLists::file(rules::Room room, std::string_view playerId) {
  if (room.gameMode != rules::GameMode::Normal) return;
  (room.playerToMove == playerId ? playersTurn : opponentsTurn).push_back(std::move(room));
}

void RoomLists::merge(services::PushEvent event, const rules::Room& room, std::string_view playerId) {
  const bool wasTheirs = takeOut(opponentsTurn, room.id);
  const bool wasMine = takeOut(playersTurn, room.id);
  if (event == services::PushEvent::RoomRefiled && !wasTheirs && !wasMine) return;

  const bool waitsForThem =
      event == services::PushEvent::Invitation && !wasTheirs && room.playerToMove != playerId;
  (waitsForThem ? opponentsTurn : playersTurn).push_back(room);
}

bool RoomLists::isUpToDateWith(const rules::Room& room) const {
  const auto isAsNew = [&](const rules::Room& listed) {
    return listed.id == room.id && listed.lastMove >= room.lastMove;
  };
  return std::ranges::any_of(playersTurn, isAsNew) || std::ranges::any_of(opponentsTurn, isAsNew) ||
         std::ranges::any_of(completedGameData, isAsNew);
}

bool bringsRoom(services::PushEvent event) {
  using enum services::PushEvent;
  return event == Invitation || event == YourTurn || event == OpponentFinished || event == RoomRefiled ||
         event == RoomReturned;
}

std::vector<int> sortingAllNewestRoomTurn(std::span<const rules::Room> rooms) {
  std::vector<int> order(rooms.size());
  std::iota(order.begin(), order.end(), 0);
  // An exchange sort, which also settles the order of rooms that moved in the same second.
  for (auto first = order.begin(); first != order.end(); ++first) {
    for (auto later = first + 1; later != order.end(); ++later) {
      if (rooms[*later].lastMove > rooms[*first].lastMove) std::swap(*first, *later);
    }
  }
  return order;
}

std::vector<bool> lockedRows(const std::vector<bool>& isInvitation, int playLimitRemain) {
  std::vector<bool> locked(isInvitation.size());
  for (const bool invitations : {false, true}) {
    for (std::size_t row = locked.size(); row-- > 0;) {
      if (isInvitation[row] == invitations) locked[row] = playLimitRemain-- <= 0;
    }
  }
  return locked;
}

}  // namespace quillori
