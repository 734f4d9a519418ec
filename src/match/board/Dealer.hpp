#pragma once

#include <optional>
#include <vector>

#include "engine/Scope.hpp"
#include "match/Gate.hpp"
#include "match/board/BoardView.hpp"

namespace quillori::match {

class Table;

/// Lays the whole board out. A lay-out replaces one that is still running, and keeps the player's hands off
/// the table until its last card has landed.
class Dealer {
 public:
  explicit Dealer(Table& table);

  /// Deals a new match from under the bottom bar, a card to each player in turn. The tutorial deals quietly.
  void newCard();
  /// Puts the cards in their places. Those that the room marks as new fly in from the stack.
  void resumeCard();
  /// Puts every card in its place at once.
  void placeCardsAtOnce();
  /// Adds a wild card to the match and flies it to the centre slot. The moves of this turn stay.
  void addCalledCard(const rules::Card& card);

  bool isDealing() const { return !holds_.empty(); }

 private:
  /// The cards that fly come from one point, those of the row `first` a beat ahead of the others, and sound
  /// as they land unless the lay-out is quiet.
  void layOut(std::optional<engine::Point> from, Side first, bool (*flies)(const rules::Card&),
              bool isQuiet = false);
  /// Brings the called wild cards to the centre slot: face down from `from`, or else from where they lie.
  /// Answers when they will be there.
  engine::Duration bringCalledCards(std::optional<engine::Point> from, engine::Duration delay);
  void put(const BoardView::Place& place);
  /// These two answer when the card will have turned over.
  engine::Duration fly(const BoardView::Place& place, engine::Point from, engine::Duration delay,
                       bool isQuiet);
  engine::Duration flyCalledCard(const BoardView::Place& place, engine::Point from, engine::Duration delay);
  void flip(CardSprite& sprite);
  void closeAfter(engine::Duration delay, bool holdsHeader);

  Table& table_;
  engine::Scope flights_;
  std::vector<Hold> holds_;
};

}  // namespace quillori::match
