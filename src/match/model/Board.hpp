#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Room.hpp"

namespace quillori::match {

/// The opponent's row lies at the top of the table and the player's own at the bottom.
enum class Side { Opponent, Own };

/// One of the fourteen places for a pile.
struct Slot {
  Side row = Side::Own;
  int column = 0;

  bool operator==(const Slot&) const = default;
};

/// Every slot: the opponent's row and then the player's, each from left to right.
inline constexpr auto kSlots = [] {
  std::array<Slot, 2 * rules::kColumns> slots;
  for (int i = 0; i < 2 * rules::kColumns; ++i) {
    slots[i] = {i < rules::kColumns ? Side::Opponent : Side::Own, i % rules::kColumns};
  }
  return slots;
}();

enum class Lift { Lifted, Empty, Shielded, Arranged };

/// Anything but Stacked sends the pile back to where it was lifted.
enum class Drop { Stacked, Outside, NotYourTurn, SameColumn, EmptyColumn, OtherColumnArranged };

/// What lies where during one turn, as one player sees it, and which moves are allowed.
///
/// A turn builds one word in one column of the player's own row, the arranged column, by stacking whole piles
/// on it: own piles, the opponent's, and wild cards that wait on the centre slot. Every move takes effect at
/// once, so each card is always in exactly one pile, on the centre slot or in the hand.
class Board {
 public:
  Board() = default;
  /// The board as the room has it, with nothing moved.
  Board(const rules::Room& room, std::string_view playerId);

  const rules::Pile& pile(Slot slot) const;
  /// The wild cards that wait on the centre slot, the next to be lifted first.
  const rules::Pile& calledCards() const { return called_; }
  /// The pile in hand.
  const rules::Pile& selectedDeck() const { return selectedDeck_; }
  std::optional<int> arrangedIndex() const { return arrangedIndex_; }
  /// Empty while no column is arranged.
  const rules::Pile& arrangedPile() const;
  /// The arranged column, while a wild card in it waits for its letter.
  std::optional<int> columnAwaitingLetter() const { return needsLetter_ ? arrangedIndex_ : std::nullopt; }
  bool isMadeAction() const { return !moves_.empty(); }
  /// The number of columns, on both rows, that hold just a wild card without a letter.
  int blankSlotCount() const;

  /// Piles can be lifted out of turn too. A pile that is still in hand goes back first.
  Lift lift(Slot slot);
  Lift liftCalledCard();
  /// Lets go of the pile in hand over a column of the player's row, or over none.
  Drop drop(std::optional<int> column);
  /// Undoes the last drop, and the letters that were chosen for it. False when nothing was moved.
  bool takeBack();
  /// Gives the letter to the first wild card of the arranged column that has none.
  void chooseLetter(std::string_view letter);

  void addCalledCard(const rules::Card& card);
  void setPoints(int cardIndex, int points);

  /// Writes the piles into the room, and makes the chosen letters and the placing of called cards final.
  void updateRoomCards(rules::Room& room) const;

 private:
  /// A pile's way to the arranged column. Without an origin it came from the centre slot.
  struct Move {
    std::optional<Slot> origin;
    std::size_t count = 0;
  };

  rules::Pile& at(Slot slot);
  /// Every card's index once, sorted: the piles, the centre slot and the hand together.
  std::vector<int> cardsOnTable() const;
  /// Holds that a move has neither lost nor doubled a card.
  void checkWhole() const;
  Drop judge(std::optional<int> column) const;
  void putBack(rules::Pile cards, std::optional<Slot> origin);
  void forgetLetter(rules::Card& card);

  std::string playerId_;
  bool isPlayersTurn_ = false;
  bool isOpponentShielded_ = false;
  std::array<rules::Row, 2> rows_;
  rules::Pile called_;
  rules::Pile selectedDeck_;
  std::optional<Slot> liftedFrom_;
  std::optional<int> arrangedIndex_;
  std::vector<Move> moves_;
  /// The indexes of the wild cards that were given their letter in this turn.
  std::vector<int> lettered_;
  bool needsLetter_ = false;
  /// What cardsOnTable() must give after any move.
  std::vector<int> cards_;
};

}  // namespace quillori::match
