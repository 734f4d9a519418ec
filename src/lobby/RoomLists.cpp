/*
 * Sorts rooms into the lobby's lists by whose move it is, and replaces a listed room when a push
 * brings a newer state of it.
 */
#include "lobby/RoomLists.hpp"

#include <algorithm>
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
  // Both lists are searched before anything is decided, so the room cannot end up in them twice.
  const bool wasTheirs = takeOut(opponentsTurn, room.id);
  const bool wasMine = takeOut(playersTurn, room.id);
  if (event == services::PushEvent::RoomRefiled && !wasTheirs && !wasMine) return;

  // Only a new invitation with the other player to move goes to opponentsTurn; whatever else gets
  // this far goes to playersTurn.
  const bool waitsForThem =
      event == services::PushEvent::Invitation && !wasTheirs && room.playerToMove != playerId;
  (waitsForThem ? opponentsTurn : playersTurn).push_back(room);
}

bool RoomLists::isUpToDateWith(const rules::Room& room) const {
  const auto isAsNew = [&](const rules::Room& listed) {
    // An equal lastMove counts as up to date: listed at 100, a room at 100 passes and one at 101
    // does not.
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

}  // namespace quillori
