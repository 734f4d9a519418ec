#pragma once

#include <optional>

#include "engine/Scope.hpp"
#include "match/Gate.hpp"

namespace quillori::match {

class Table;

/// Pulling the table down by its background. A pull that is long enough, and is held for two seconds, asks
/// the mode to refresh the match.
class PullDown {
 public:
  PullDown(Table& table, const engine::Object& background);

  /// Lets the board spring back. The mode calls this when a refresh that it began is over.
  void release();

 private:
  void onTouch(const engine::Touch& touch);
  void pull(float distance);
  void slideBoardTo(float y);

  Table& table_;
  engine::Scope motion_;
  engine::Image spinner_;
  engine::Task slide_;
  /// When the pull passed the threshold, and from then on the hold on the table.
  std::optional<engine::Duration> armedAt_;
  Hold blocker_;
};

}  // namespace quillori::match
