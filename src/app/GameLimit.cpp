/*
 * Works out which your-turn games lie beyond the free limit. The rooms are first put in drawn
 * order, places are then handed out row by row, and the result is carried back to the caller's own
 * order.
 */
#include "app/GameLimit.hpp"

#include <numeric>

#include "app/App.hpp"

namespace quillori {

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
  // Running games take their places in the first pass, invitations what is left in the second.
  // With one place for a running game, an invitation and a running game, the last row gets it and
  // the first two are locked.
  for (const bool invitations : {false, true}) {
    for (std::size_t row = locked.size(); row-- > 0;) {
      // The count drops only for rows of the current kind. One that starts at zero or below locks
      // every row.
      if (isInvitation[row] == invitations) locked[row] = playLimitRemain-- <= 0;
    }
  }
  return locked;
}

std::vector<bool> beyondGameLimit(const App& app, std::span<const rules::Room> playersTurn,
                                  std::size_t opponentsTurn) {
  std::vector<bool> locked(playersTurn.size());
  if (app.entitlements.hasHundredMatches) return locked;
  const std::vector<int> order = sortingAllNewestRoomTurn(playersTurn);
  std::vector<bool> isInvitation;
  for (const int idx : order) {
    isInvitation.push_back(playersTurn[idx].player(app.playerId()).isInvited);
  }
  // Signed arithmetic lets the difference go negative when the opponents' turns alone exceed the
  // limit.
  const std::vector<bool> rows =
      lockedRows(isInvitation, app.entitlements.matchLimit - static_cast<int>(opponentsTurn));
  for (std::size_t row = 0; row < order.size(); ++row) {
    // Here `row` is a drawn position and `order[row]` the room's position in `playersTurn`.
    locked[order[row]] = rows[row];
  }
  return locked;
}

}  // namespace quillori
