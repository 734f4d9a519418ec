/*
 * Holds the last room and the board made from it, and turns the two into requests for the referee.
 * Each draft copies the room, lets a board write its piles into the copy and then settles the
 * charge there, so the state itself stays unchanged. A new room replaces both room and board, and
 * puts the charge back if the same turn goes on.
 */
#include "match/model/MatchState.hpp"

#include <algorithm>
#include <utility>

namespace quillori::match {

using rules::Action;

namespace {

/// A charged card keeps its points only in a word.
void settleCharge(rules::Room& room, rules::Row& row, int cardIndex) {
  for (rules::Pile& pile : row) {
    const auto card = std::ranges::find(pile, cardIndex, &rules::Card::index);
    if (card == pile.end()) continue;
    int& deckPoints = room.cards.at(cardIndex).value;
    // In a word the deck takes over the charged points; otherwise the card falls back to the
    // deck's value.
    if (rules::isWord(pile)) deckPoints = card->value;
    card->value = deckPoints;
  }
}

}  // namespace

MatchState::MatchState(rules::Room room, std::string playerId)
    : room_(std::move(room)), playerId_(std::move(playerId)), board_(room_, playerId_) {}

void MatchState::take(rules::Room room) {
  // Compared before the room is replaced, since me() reads the old one.
  const bool isSameTurn = room.isOpen() && room.player(playerId_).turnsTaken == me().turnsTaken;
  const std::optional<int> charged = std::exchange(chargedCard_, std::nullopt);
  room_ = std::move(room);
  resetArrangement();
  if (charged && isSameTurn) charge(*charged);
}

void MatchState::resetArrangement() {
  board_ = Board(room_, playerId_);
}

void MatchState::charge(int cardIndex) {
  // The points go into the room's row as well as the board, so that a board rebuilt by
  // resetArrangement() still shows them.
  for (rules::Pile& pile : me().row) {
    for (rules::Card& card : pile) {
      if (card.index == cardIndex) card.value = rules::kChargedPoints;
    }
  }
  board_.setPoints(cardIndex, rules::kChargedPoints);
  room_.chargeMark = {.cardIndex = cardIndex, .playerId = playerId_};
  chargedCard_ = cardIndex;
}

void MatchState::addCalledCard(const rules::Card& card) {
  if (card.index >= std::ssize(room_.cards)) room_.cards.resize(card.index + 1, card);
  room_.cards.at(card.index) = card;
  auto& places = me().effects.calledCards;
  const auto place = std::ranges::find(places, std::optional<int>());
  if (place == places.end()) return;
  *place = card.index;
  board_.addCalledCard(card);
}

Turn MatchState::draft(Action action, const Board& board) const {
  Turn turn{action, {.room = room_, .playerId = playerId_}};
  rules::Room& room = turn.request.room;
  board.updateRoomCards(room);
  // The charge is settled after the piles are written, because it depends on whether the card
  // ended up in a word.
  if (chargedCard_) settleCharge(room, room.player(playerId_).row, *chargedCard_);
  return turn;
}

Turn MatchState::draftEndTurn() const {
  Turn turn = draft(board_.arrangedIndex() ? Action::Save : Action::Pass, board_);
  turn.request.savedColumn = board_.arrangedIndex();
  turn.word = board_.arrangedPile();
  return turn;
}

Turn MatchState::draftSubmit(int column) const {
  Turn turn = draft(Action::Submit, board_);
  turn.request.submittedColumn = column;
  // Taken from the board, as the piles in the request have lost their wild marks.
  turn.word = board_.pile({Side::Own, column});
  return turn;
}

Turn MatchState::draftFinish() const {
  Turn turn = draft(Action::Finish, board_);
  turn.request.finishes = true;
  return turn;
}

Turn MatchState::draftSwap(std::span<const int> columns, bool isSuper) const {
  // A fresh board leaves out the moves of this turn, so the columns are those of the room.
  Turn turn = draft(isSuper ? Action::SuperSwap : Action::Swap, Board(room_, playerId_));
  rules::Room& room = turn.request.room;
  for (const int column : columns) {
    room.player(playerId_).row.at(column).clear();
  }
  room.swapMark = {.playerId = playerId_, .amount = static_cast<int>(columns.size()), .isSuper = isSuper};
  return turn;
}

}  // namespace quillori::match
