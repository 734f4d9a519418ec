#pragma once

#include "engine/Scope.hpp"
#include "rules/Room.hpp"

namespace quillori::match {

class Table;

/// The line of text, over a shade, that says that a turn is on its way.
class Toasts {
 public:
  explicit Toasts(Table& table);

  /// For any turn but a finish.
  void showSavingInfo(rules::Action action);
  /// Does nothing when no toast is up.
  void hideSavingInfo();

 private:
  Table& table_;
  engine::Scope scope_;
  engine::Object shade_;
  engine::Group toast_;
};

}  // namespace quillori::match
