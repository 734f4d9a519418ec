#pragma once

#include <map>
#include <set>
#include <vector>

#include "match/board/BoardGeometry.hpp"
#include "match/board/CardSprite.hpp"

namespace quillori::match {

class Table;

/// The cards on the table: a sprite for each card of the board, and the place where the board says it
/// belongs. Dealer and Hand bring the sprites there.
class BoardView {
 public:
  struct Place {
    const rules::Card& card;
    engine::Point point;
    /// Nothing for the centre slot.
    std::optional<Slot> slot;
  };

  explicit BoardView(Table& table);

  const BoardGeometry& geometry() const { return geometry_; }
  /// All of the board. It follows the finger when the table is pulled down.
  const engine::Group& boardGroup() const { return boardGroup_; }
  // The layers of the board, from the back to the front.
  const engine::Group& glowLayer() const { return glowLayer_; }
  const engine::Group& slotLayer() const { return slotLayer_; }
  const engine::Group& shieldLayer() const { return shieldLayer_; }

  /// Every card but those in hand, each pile from its first card on. Valid until the board changes.
  std::vector<Place> places() const;
  /// Made when it is first asked for, and kept; a card that has left the board lies face down on the deck.
  CardSprite& spriteOf(const rules::Card& card);
  /// Null for a card that is not on the board.
  CardSprite* findSprite(int cardIndex);
  /// Whether the card has been drawn on this table, on the board or off it.
  bool hasSprite(int cardIndex) const { return sprites_.contains(cardIndex); }

  /// Shows the letters and points that the board has now, and lays the cards that have left it on the deck.
  void refreshFaces();
  /// The face-down stack in the middle.
  void showStack() const { stack_.setVisible(true); }

 private:
  Table& table_;
  BoardGeometry geometry_;
  engine::Group boardGroup_;
  engine::Group glowLayer_;
  engine::Group stack_;
  engine::Group slotLayer_;
  engine::Group cardLayer_;
  engine::Group shieldLayer_;
  std::map<int, CardSprite> sprites_;
  /// The cards that lie face down on the deck, for good.
  std::set<int> laidAside_;
  /// The cards that the room had when the board was built; those after them were called since.
  std::ptrdiff_t builtCards_;
};

}  // namespace quillori::match
