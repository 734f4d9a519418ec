/*
 * Keeps a working copy of both rows, so that a word can be built and unbuilt while the room stays
 * as it is. A lift moves cards into the hand, a drop asks judge() and either stacks them on the
 * arranged column or sends them home, and takeBack() unwinds the recorded moves from the last one.
 * The sorted list in cards_ is the measure that each move is checked against. The result reaches a
 * room through updateRoomCards().
 */
#include "match/model/Board.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quillori::match {

using rules::Card;
using rules::Pile;

namespace {

bool isInDeck(const rules::Room& room, int index) {
  return index >= 0 && index < std::ssize(room.cards);
}

/// Only the deck's record of a card says whether it is wild.
rules::Row withWildMarks(rules::Row row, const rules::Room& room) {
  for (Pile& pile : row) {
    for (Card& card : pile) {
      // A card whose index lies outside the deck counts as not wild.
      card.isWild = isInDeck(room, card.index) && room.cards[card.index].isWild;
    }
  }
  return row;
}

Card asSent(const Card& card) {
  // The wild mark is left out and takes its default, since the constructor reads it from the deck
  // again.
  return {.index = card.index, .letter = card.letter, .value = card.value, .isOpen = card.isOpen};
}

}  // namespace

Board::Board(const rules::Room& room, std::string_view playerId)
    : playerId_(playerId),
      isPlayersTurn_(room.isOpen() && room.playerToMove == playerId),
      isOpponentShielded_(room.opponentOf(playerId).isShielded()),
      rows_{withWildMarks(room.opponentOf(playerId).row, room),
            withWildMarks(room.player(playerId).row, room)} {
  for (const std::optional<int> index : room.player(playerId).effects.calledCards) {
    if (index && isInDeck(room, *index)) addCalledCard(room.cards[*index]);
  }
  // Set last, so that it replaces what addCalledCard() has put into the list and counts every card
  // once.
  cards_ = cardsOnTable();
}

const Pile& Board::pile(Slot slot) const {
  return rows_[static_cast<int>(slot.row)].at(slot.column);
}

Pile& Board::at(Slot slot) {
  return rows_[static_cast<int>(slot.row)].at(slot.column);
}

std::vector<int> Board::cardsOnTable() const {
  std::vector<int> indexes;
  const auto take = [&indexes](const Pile& pile) {
    for (const Card& card : pile) {
      indexes.push_back(card.index);
    }
  };
  for (const rules::Row& row : rows_) {
    std::ranges::for_each(row, take);
  }
  take(called_);
  take(selectedDeck_);
  // Sorting removes the order of the piles, so a moved card makes no difference but a lost or
  // doubled one does.
  std::ranges::sort(indexes);
  return indexes;
}

void Board::checkWhole() const {
  assert(cardsOnTable() == cards_);
}

const Pile& Board::arrangedPile() const {
  static const Pile kNone;
  return arrangedIndex_ ? pile({Side::Own, *arrangedIndex_}) : kNone;
}

int Board::blankSlotCount() const {
  return static_cast<int>(std::ranges::count_if(
      kSlots, [this](Slot slot) { return pile(slot).size() == 1 && pile(slot).front().isBlank(); }));
}

Lift Board::lift(Slot slot) {
  // Emptying the hand first keeps the exchange below from overwriting a pile that is still held.
  drop(std::nullopt);
  if (slot.row == Side::Opponent && isOpponentShielded_) return Lift::Shielded;
  if (slot.row == Side::Own && slot.column == arrangedIndex_) return Lift::Arranged;
  if (pile(slot).empty()) return Lift::Empty;
  selectedDeck_ = std::exchange(at(slot), {});
  liftedFrom_ = slot;
  checkWhole();
  return Lift::Lifted;
}

Lift Board::liftCalledCard() {
  drop(std::nullopt);
  if (called_.empty()) return Lift::Empty;
  selectedDeck_ = {called_.front()};
  called_.erase(called_.begin());
  // No origin stands for the centre slot: judge() then allows an empty column, and putBack()
  // returns the card to the front.
  liftedFrom_.reset();
  checkWhole();
  return Lift::Lifted;
}

Drop Board::judge(std::optional<int> column) const {
  if (!column || selectedDeck_.empty()) return Drop::Outside;
  if (!isPlayersTurn_) return Drop::NotYourTurn;
  // With column 2 arranged, a pile from column 4 is stacked on 2 and refused anywhere else.
  if (arrangedIndex_) return column == arrangedIndex_ ? Drop::Stacked : Drop::OtherColumnArranged;
  const Slot target{Side::Own, *column};
  if (liftedFrom_ == target) return Drop::SameColumn;
  // Only a called wild card may begin a word in an empty column.
  return liftedFrom_ && pile(target).empty() ? Drop::EmptyColumn : Drop::Stacked;
}

Drop Board::drop(std::optional<int> column) {
  // Judged before the hand is emptied, because an empty hand counts as Outside.
  const Drop verdict = judge(column);
  Pile cards = std::exchange(selectedDeck_, {});
  if (verdict != Drop::Stacked) {
    putBack(std::move(cards), liftedFrom_);
    checkWhole();
    return verdict;
  }
  arrangedIndex_ = column;
  moves_.push_back({liftedFrom_, cards.size()});
  Pile& word = at({Side::Own, *column});
  word.insert(word.end(), cards.begin(), cards.end());
  needsLetter_ = std::ranges::any_of(word, &Card::isBlank);
  checkWhole();
  return verdict;
}

bool Board::takeBack() {
  drop(std::nullopt);
  if (moves_.empty()) return false;
  const Move move = moves_.back();
  moves_.pop_back();

  Pile& word = at({Side::Own, *arrangedIndex_});
  // Three cards laid on two make five; a count of 3 puts this at position 2, so the first two
  // stay.
  const auto first = word.end() - static_cast<std::ptrdiff_t>(move.count);
  Pile cards(first, word.end());
  word.erase(first, word.end());
  for (Card& card : cards) {
    forgetLetter(card);
  }
  // A wild card left alone also loses the letter it was given for the word built on it.
  if (word.size() == 1) forgetLetter(word.front());
  putBack(std::move(cards), move.origin);

  needsLetter_ = false;
  if (moves_.empty()) arrangedIndex_.reset();
  checkWhole();
  return true;
}

void Board::putBack(Pile cards, std::optional<Slot> origin) {
  // liftedFrom_ keeps its old value after a drop, so without this an empty hand would wipe the
  // pile at that slot.
  if (cards.empty()) return;
  if (origin) {
    // The slot is still empty, as piles land only on the arranged column, so nothing is
    // overwritten.
    at(*origin) = std::move(cards);
  } else {
    called_.insert(called_.begin(), cards.front());
  }
}

void Board::chooseLetter(std::string_view letter) {
  // The flag is set only while the arranged column holds a blank, so the column and the search
  // result below need no check.
  if (!needsLetter_) return;
  Pile& word = at({Side::Own, *arrangedIndex_});
  const auto blank = std::ranges::find_if(word, &Card::isBlank);
  blank->letter = letter;
  lettered_.push_back(blank->index);
  // Two wild cards laid together are lettered one after the other.
  needsLetter_ = word.size() == 2 && std::ranges::any_of(word, &Card::isBlank);
}

void Board::forgetLetter(Card& card) {
  // Only letters chosen in this turn are undone; a wild card lettered earlier keeps its own.
  if (std::erase(lettered_, card.index) > 0) card.letter = rules::kWildLetter;
}

void Board::addCalledCard(const Card& card) {
  called_.push_back(card);
  called_.back().letter = rules::kWildLetter;
  cards_.insert(std::ranges::upper_bound(cards_, card.index), card.index);
}

void Board::setPoints(int cardIndex, int points) {
  for (const Slot slot : kSlots) {
    for (Card& card : at(slot)) {
      if (card.index == cardIndex) card.value = points;
    }
  }
}

void Board::updateRoomCards(rules::Room& room) const {
  // The copy lets the pile in hand go home for the record, while the player goes on holding it on
  // the real board.
  Board landed = *this;
  landed.drop(std::nullopt);
  rules::PlayerEntry& player = room.player(playerId_);
  for (const Slot slot : kSlots) {
    Pile& written = (slot.row == Side::Own ? player : room.opponentOf(playerId_)).row[slot.column];
    written.clear();
    for (const Card& card : landed.pile(slot)) {
      written.push_back(asSent(card));
      if (std::ranges::count(lettered_, card.index) > 0) room.cards.at(card.index).letter = card.letter;
      // A called card that lies in a pile frees its place; one that still waits keeps it.
      std::ranges::replace(player.effects.calledCards, std::optional(card.index), std::optional<int>());
    }
  }
}

}  // namespace quillori::match
