/*
 * Turns short text sketches into full matches and rows back into text, so that tests can state and
 * compare positions at a glance. Each card is stored in the room's list, and the rows hold copies
 * of it.
 */
#include "support/Rooms.hpp"

#include <vector>

#include <fmt/format.h>

namespace quillori::test {
namespace {

const rules::Card& addCard(rules::Room& room, char letter, bool isOpen) {
  // The index is the card's place in the room's list, taken before the card is added.
  rules::Card card{.index = static_cast<int>(room.cards.size()), .isOpen = isOpen, .isNew = !isOpen};
  card.isWild = letter == '?';
  card.letter = card.isWild ? std::string(rules::kWildLetter) : std::string(1, letter);
  card.value = rules::pointsOf(room.language, card.letter).value();
  return room.cards.emplace_back(card);
}

rules::Row rowOf(rules::Room& room, std::string_view sketch) {
  rules::Row row;
  std::size_t column = 0;
  for (const char letter : sketch) {
    if (letter == ' ') {
      ++column;
    } else if (letter != '-') {
      // Only a blank moves on to the next column: in "T DOG - E", the letters D, O and G pile up
      // in column 1, column 2 stays empty and E lands in column 3.
      row.at(column).push_back(addCard(room, letter, true));
    }
  }
  return row;
}

}  // namespace

rules::Room roomOf(const RoomSketch& sketch, const std::string& playerId, const std::string& opponentId) {
  rules::Room room{
      .id = "sketch", .playerToMove = sketch.isPlayersTurn ? playerId : opponentId, .creatorId = playerId};
  room.players[0] = {.playerId = playerId, .displayName = "Ann Smith", .turnsTaken = 1};
  room.players[1] = {.playerId = opponentId, .displayName = "Vaku", .turnsTaken = 1};
  // The order of these steps fixes the indexes: with the default sketch the player's row gets 0 to
  // 6, the opponent's 7 to 13, and the deck starts at 14.
  room.players[0].row = rowOf(room, sketch.own);
  room.players[1].row = rowOf(room, sketch.opponent);
  for (const char letter : sketch.deck) {
    addCard(room, letter, false);
  }
  for (int i = 0; i < sketch.calledCards; ++i) {
    // The slots hold card indexes, not cards.
    room.players[0].effects.calledCards.at(i) = addCard(room, '?', true).index;
  }
  return room;
}

std::string sketchOf(const rules::Row& row) {
  std::vector<std::string> piles;
  for (const rules::Pile& pile : row) {
    std::string letters;
    for (const rules::Card& card : pile) {
      letters += card.isBlank() ? "?" : card.letter;
    }
    piles.push_back(letters.empty() ? "-" : letters);
  }
  return fmt::format("{}", fmt::join(piles, " "));
}

}  // namespace quillori::test
