#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "rules/Room.hpp"

namespace quillori {

class App;

/// The positions of the rooms in the order in which they are drawn: the latest move first.
std::vector<int> sortingAllNewestRoomTurn(std::span<const rules::Room> rooms);

/// Which rows of the your-turn list lie beyond the game limit, given which are invitations and how many games
/// the limit leaves room for. Running games get a place before invitations, and lower rows before higher.
std::vector<bool> lockedRows(const std::vector<bool>& isInvitation, int playLimitRemain);

/// Which of the rooms in which the player is to move lie beyond the free game limit, by their position in
/// `playersTurn`, while `opponentsTurn` running games hold places of their own. Nothing is locked for a
/// player with a hundred games. The lobby's rows, the next-match button and the way in from a notification
/// (after a load of the lobby's lists) all ask here, so that none leads into a game that the lobby keeps
/// behind the upgrade.
std::vector<bool> beyondGameLimit(const App& app, std::span<const rules::Room> playersTurn,
                                  std::size_t opponentsTurn);

}  // namespace quillori
