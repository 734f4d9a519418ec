#pragma once

#include <array>

#include "engine/widgets/Button.hpp"
#include "rules/Card.hpp"

namespace quillori::match {

class Table;

/// Looks the arranged word up, and shows what can be done with the words on the board: the glow, the submit
/// icons, the save-word button and the header's line.
///
/// The submit icons have the ids "btnDone:COLUMN" (see submitId).
class WordCheck {
 public:
  explicit WordCheck(Table& table);

  static std::string submitId(int column);
  static bool isSubmitId(std::string_view id);

  /// True when nothing is arranged, or when the arranged pile is in the dictionary.
  bool isArrangedWordValid() const;
  /// Gives the same picture for the same board, however often it is called.
  void checkAllWord();
  /// The submit icons and the save-word button alone, as a lay-out leaves them: the header keeps its line.
  void checkWordForResume();
  /// The word in hand, else the arranged word, else whose turn it is. A player who has finished waits for
  /// the opponent like any other.
  void showHeaderLine() const;
  void hideSubmitIcons() const;

 private:
  struct SubmitIcon {
    engine::Button live;
    engine::Button grey;
  };

  bool canSubmit(int column) const;
  void submit(int column) const;

  Table& table_;
  std::array<SubmitIcon, rules::kColumns> icons_;
};

}  // namespace quillori::match
