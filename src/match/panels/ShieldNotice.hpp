#pragma once

#include "engine/Scope.hpp"
#include "match/model/Board.hpp"

namespace quillori::match {

class Table;

/// What the Shield of God looks like: its notice, the blink on a pile that it protects, and the icons on the
/// opponent's columns.
class ShieldNotice {
 public:
  explicit ShieldNotice(Table& table);

  /// The Shield of God's title and what it does, for a moment.
  void showNotice();
  /// The player tried to lift a shielded pile: the shield blinks on it, and the notice shows.
  void showShielded(Slot slot);
  /// Shows or hides the icons, in BoardView::shieldLayer(). Called when a lay-out has landed.
  void refreshIcons();

 private:
  Table& table_;
  engine::Scope notice_;
  engine::Scope blink_;
  engine::Scope icons_;
};

}  // namespace quillori::match
