#pragma once

#include <functional>

#include "app/Retry.hpp"
#include "rules/Room.hpp"

// Getting an online match's room from the back-end. When there is none to be had, the player is taken back to
// the lobby and the listener is not called.
namespace quillori::match {

class Table;

using RoomListener = std::function<void(rules::Room)>;

/// Has a match made as the player's selection describes it.
void newGame(Table& table, RoomListener listener);
/// Fetches `App::room` as it is now.
void resumeGame(Table& table, RoomListener listener);

/// Throws a base::JsonError unless this is a room in which the player sits.
rules::Room readOwnRoom(const App& app, const base::Field& field);
/// Says that the match is gone, and leaves.
void showRoomMissing(Table& table);

}  // namespace quillori::match
