#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/Scope.hpp"
#include "match/ending/EndPanel.hpp"
#include "match/ending/Summary.hpp"

namespace quillori::match {

class Table;

/// The end screen as the tutorial shows it: the win, and after a tap a summary whose buttons do nothing. That
/// leaves by itself, closes the scope and calls `onClosed`.
class Finale {
 public:
  Finale(engine::Scope& scope, Table& table, std::string_view reward, std::function<void()> onClosed);

 private:
  void showSummary(const engine::Group& contents);

  engine::Scope& scope_;
  Table& table_;
  std::string_view reward_;
  std::function<void()> onClosed_;
  EndPanel panel_;
  std::optional<Summary> summary_;
};

}  // namespace quillori::match
