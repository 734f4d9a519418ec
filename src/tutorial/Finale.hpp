#pragma once

#include <functional>
#include <optional>

#include "engine/Scope.hpp"
#include "match/ending/EndPanel.hpp"
#include "match/ending/Summary.hpp"

namespace quillori::match {

class Table;

/// The end screen as the tutorial shows it: the win, and after a tap a summary whose buttons do nothing. That
/// leaves by itself: `onClosed` is called, and the header given back, as it slides away.
class Finale {
 public:
  Finale(engine::Scope& scope, Table& table, std::function<void()> onClosed);

 private:
  void showSummary(const engine::Group& contents);

  engine::Scope& scope_;
  Table& table_;
  std::function<void()> onClosed_;
  /// Holds the header's buttons until the next step.
  engine::Scope headerHold_;
  EndPanel panel_;
  std::optional<Summary> summary_;
};

}  // namespace quillori::match
