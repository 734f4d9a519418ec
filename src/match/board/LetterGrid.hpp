#pragma once

#include <functional>
#include <string_view>

#include "engine/Scope.hpp"
#include "rules/Language.hpp"

namespace quillori::match {

class Table;

/// The letters of the match's language, laid out over the whole screen: to choose a wild card's letter from,
/// or, after the Eye of God, with the number of each that is still to be dealt.
///
/// The cells have the ids "cardQuilAndEyeGod:LETTER" (see cellId).
class LetterGrid {
 public:
  explicit LetterGrid(Table& table);

  static std::string cellId(std::string_view letter);
  static bool isCellId(std::string_view id);

  /// Asks for the letters of the arranged column's wild cards. Closing it takes the last drop back.
  void showLetterChoice();
  /// After the Eye of God: how many of each letter are still to be dealt.
  void showLetterCounts();
  /// Closes the choice of a letter, because the board is about to be laid out anew.
  void hideChoice();
  bool isOpen() const { return static_cast<bool>(group_); }

 private:
  enum class View { Choice, Counts };

  void open(View view);
  void close();
  void addCell(const rules::LetterCard& entry, engine::Point point);
  void chooseLetter(std::string_view letter);

  Table& table_;
  engine::Scope scope_;
  engine::Group group_;
  View view_ = View::Choice;
};

}  // namespace quillori::match
