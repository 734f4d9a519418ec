#pragma once

#include <functional>
#include <string>

#include "engine/Scope.hpp"

namespace quillori::match {

class Table;

/// Shows a submitted word with its value, and Vaku's praise for a big one.
class WordPanel {
 public:
  explicit WordPanel(Table& table);

  /// Closes by itself. `onClosed` runs once the panel has gone and its holds with it.
  void show(const std::string& word, int points, std::function<void()> onClosed);
  bool isShown() const { return bool(onClosed_); }
  /// Out of sight under the chat. The panel closes in its own time all the same.
  void hideForChat();

 private:
  void praiseWord();
  void raiseVaku();
  void showGreat();
  void closeAfter(engine::Duration delay);

  Table& table_;
  engine::Scope scope_;
  engine::Group wordPanelGroup_;
  /// The word and its value.
  engine::Group lines_;
  std::function<void()> onClosed_;
};

}  // namespace quillori::match
