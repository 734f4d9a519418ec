#pragma once

#include "engine/Scope.hpp"
#include "engine/widgets/Button.hpp"

namespace quillori::match {

class Table;

/// The button that slides in over the card counter once the deck is empty. It shines while it is the player's
/// turn to finish, and is grey otherwise.
class FinishButton {
 public:
  explicit FinishButton(Table& table);

  /// Follows the room, and greys the button while a turn is on its way. The lesson's button waits for show().
  void refresh();
  void show();

 private:
  void showFinishButton();
  void sweepShine();

  Table& table_;
  engine::Scope sweep_;
  engine::Button button_;
  engine::Image shine_;
};

}  // namespace quillori::match
