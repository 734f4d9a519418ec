#pragma once

#include <functional>
#include <string>

namespace quillori::match {

class Table;

/// Shows a submitted word with its value, and Vaku's praise for a big one.
class WordPanel {
 public:
  explicit WordPanel(Table& table);

  /// Closes by itself. `onClosed` runs once the panel has gone and its holds with it.
  void ShowWordPanelAnim(const std::string& word, int points, std::function<void()> onClosed);

 private:
  Table& table_;
};

}  // namespace quillori::match
