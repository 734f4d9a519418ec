#pragma once

#include <optional>

#include "data/Metrics.hpp"
#include "data/layout/Table.hpp"
#include "engine/Geometry.hpp"
#include "match/model/Board.hpp"

namespace quillori::match {

inline constexpr engine::Size kCardSize{data::TABLE::FRONTCARD.W, data::TABLE::FRONTCARD.H};

/// Where everything on the board lies, in the coordinates of the table's layers.
class BoardGeometry {
 public:
  /// A long pile closes up to longPileStep card heights between its cards.
  BoardGeometry(const data::Metrics& metrics, float headerHeight, float longPileStep = kLongPileStep);

  /// The usual step of a long pile. A lesson closes its long words up further.
  static constexpr float kLongPileStep = 0.06F;
  static constexpr float kLessonLongPileStep = 0.025F;

  /// The distance between the cards of a pile.
  float pileStep(std::size_t count) const;

  /// Where a single card lies. The player's piles hang down from here and the opponent's rise up.
  engine::Point cardDeckPos(Slot slot) const;
  engine::Point placeInPile(Slot slot, std::size_t position, std::size_t count) const;
  /// The area in which a touch belongs to the slot.
  engine::Box slotBox(Slot slot) const;
  std::optional<int> dropColumnAt(engine::Point point) const;
  engine::Point submitIconAt(int column) const;
  float columnPitch() const { return pitch_; }
  /// The upper edge of the bottom bar, where the board ends.
  float barTop() const { return barTop_; }

  engine::Point centreSlot() const { return centreSlot_; }
  engine::Point placeOnCentreSlot(std::size_t position, std::size_t count) const;
  /// Under the bottom bar, where the cards of a new match come from.
  engine::Point dealOrigin() const { return dealOrigin_; }
  /// The face-down cards in the middle of the board.
  engine::Point stack() const { return stack_; }

 private:
  float longPileStep_;
  float pitch_;
  float slotHeight_;
  float barTop_;
  float opponentY_;
  float ownY_;
  engine::Point centreSlot_;
  engine::Point dealOrigin_;
  engine::Point stack_;
};

}  // namespace quillori::match
