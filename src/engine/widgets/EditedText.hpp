#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"

namespace quillori::engine {

/// A text and its caret. The text is always well-formed UTF-8 without control characters, and the caret,
/// which counts characters, never stands inside one.
class EditedText {
 public:
  /// A `maxLength` of 0 sets no limit. Unless `multiline`, line breaks become blanks.
  EditedText(std::size_t maxLength, bool multiline) : maxLength_(maxLength), multiline_(multiline) {}

  const std::vector<std::string>& characters() const { return characters_; }
  std::string text() const;
  std::size_t caret() const { return caret_; }

  /// Leaves the caret at the end.
  void assign(std::string_view text);
  /// Inserts as much as fits at the caret.
  void insert(std::string_view text);
  /// Deletes, or moves the caret, as the key says.
  void press(Key key);
  void moveCaret(std::size_t caret);

 private:
  std::size_t maxLength_;
  bool multiline_;
  std::vector<std::string> characters_;
  std::size_t caret_ = 0;
};

}  // namespace quillori::engine
