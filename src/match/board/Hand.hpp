#pragma once

#include <functional>
#include <optional>

#include "app/SoundEffects.hpp"
#include "engine/Scope.hpp"
#include "match/model/Board.hpp"

namespace quillori::match {

class Table;

/// The player's finger on the board: it lifts, drags, drops and takes back piles. The board decides what each
/// of these does; the cards then glide to wherever it says they are.
///
/// The slots have the ids "cardsListener:ROW:COLUMN" (see slotId) and kCentreSlotId.
class Hand {
 public:
  explicit Hand(Table& table);

  static constexpr std::string_view kCentreSlotId = "quilCallerListener";
  static std::string slotId(Slot slot);

  /// Glides the cards to their places after the board was changed, and then calls `onLanded`.
  void settle(std::function<void()> onLanded);
  /// Settles the cards after a move of the player's, and then asks for a wild card's letter or shows the
  /// word.
  void afterMove();
  /// Sends the last pile that was dropped back to where it came from.
  void takeBackPile();
  /// Forgets the drag and the glides, because the board is about to be laid out anew.
  void letGo();

 private:
  void addSlot(std::optional<Slot> slot, const engine::Box& box, std::string_view id);
  void lift(std::optional<Slot> slot, engine::Point finger);
  void drag(engine::Point finger);
  void release(std::optional<engine::Point> finger);
  /// The centre slot is silent, and so is the board during the opponent's turn.
  void playCardSound(SoundEffects::Effect sound) const;
  void reportLift() const;

  Table& table_;
  engine::Scope moves_;
  /// Where the finger was last, while a touch that began on a slot lasts.
  std::optional<engine::Point> finger_;
  /// That touch began on a column, and not on the centre slot.
  bool isFromBoard_ = false;
};

}  // namespace quillori::match
