/*
 * Answers questions about a room from its own fields and changes nothing: mode codes, closed
 * cards, membership, the next called card and the outcome.
 */
#include "rules/Room.hpp"

#include <algorithm>

namespace quillori::rules {

std::string_view codeOf(GameMode mode) {
  return mode == GameMode::Fast ? "F" : "N";
}

std::optional<GameMode> gameModeOf(std::string_view code) {
  for (const GameMode mode : {GameMode::Normal, GameMode::Fast}) {
    if (codeOf(mode) == code) return mode;
  }
  return std::nullopt;
}

int Room::closedCards() const {
  return static_cast<int>(std::ranges::count(cards, false, &Card::isOpen));
}

bool Room::hasPlayer(std::string_view playerId) const {
  // seatOf takes an unknown id for seat 1, so the id found there must be compared again.
  return player(playerId).playerId == playerId;
}

Card nextCalledCard(const Room& room) {
  // A deck of 104 cards ends at index 103, so the new card gets 104, its position once appended.
  return {.index = static_cast<int>(room.cards.size()),
          .letter = std::string(kWildLetter),
          .value = kWildPoints,
          .isOpen = true,
          .isWild = true};
}

Outcome outcomeFor(const Room& room, std::string_view playerId) {
  if (room.rejected) return Outcome::Drawn;
  if (room.resigned) return room.playerToMove == playerId ? Outcome::Won : Outcome::Lost;
  const int lead = room.player(playerId).score - room.opponentOf(playerId).score;
  return lead > 0 ? Outcome::Won : lead < 0 ? Outcome::Lost : Outcome::Drawn;
}

}  // namespace quillori::rules
