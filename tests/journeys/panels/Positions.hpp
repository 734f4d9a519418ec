#pragma once

#include "support/TablePlayer.hpp"

// Positions against the computer from which a panel is one move away.
namespace quillori::test {

/// The player's first column holds WORD, saved and worth `value`, which must be a multiple of four.
inline rules::Room wordWorth(const TablePlayer& player, int value) {
  rules::Room room = player.computerRoom({.own = "WORD A T S D O G"});
  rules::Pile& word = room.players[0].row[0];
  for (rules::Card& card : word) {
    card.value = room.cards[card.index].value = card == word.front() ? value / 4 : 0;
  }
  return room;
}

/// The deck is empty and the player is to finish. No word can be made of the loose letters.
inline rules::Room lastTurn(const TablePlayer& player, int ownScore, int theirScore,
                            std::string_view own = "X - - - - - -",
                            std::string_view theirs = "Q - - - - - -") {
  rules::Room room = player.computerRoom({.own = own, .opponent = theirs, .deck = ""});
  // The server pays once for a room.
  room.id += std::to_string(ownScore);
  room.players[0].score = ownScore;
  room.players[1].score = theirScore;
  return room;
}

/// A match before its first move, dealt from a short deck in a chosen order.
inline rules::Room dealt(const TablePlayer& player, const RoomSketch& sketch) {
  rules::Room room = player.computerRoom(sketch);
  room.players[0].turnsTaken = room.players[1].turnsTaken = 0;
  return room;
}

/// The computer has just done this, and the player is to move.
inline rules::Room afterTheirMove(const TablePlayer& player, rules::LastAction action) {
  rules::Room room = player.computerRoom({});
  room.lastAction = std::move(action);
  return room;
}

inline rules::Room afterTheirSteal(const TablePlayer& player) {
  rules::Room room = afterTheirMove(player, {rules::Action::Submit, "CATS", 12});
  room.stolenWord.word = "CAT";
  room.players[0].announcements.steal = room.players[1].announcements.steal = 1;
  return room;
}

}  // namespace quillori::test
