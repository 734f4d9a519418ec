#pragma once

#include <functional>

#include "engine/Scope.hpp"

namespace quillori::match {

class Table;

/// The glow behind the arranged column, and the burst of a word that was accepted.
class ColumnEffects {
 public:
  explicit ColumnEffects(Table& table);

  /// A glow that is already pulsing only moves and changes its size.
  void showGlowingCard(int column);
  void hideGlowingCard();
  /// `afterFinish` runs when the cards have gone, while the last of the shine is fading.
  void burstSubmittedColumn(int column, std::function<void()> afterFinish);

 private:
  Table& table_;
  engine::Image cardbacklight_;
  engine::Task pulse_;
};

}  // namespace quillori::match
