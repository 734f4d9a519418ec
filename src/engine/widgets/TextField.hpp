#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Display.hpp"

namespace quillori::engine {

/// The field got the keyboard, its text was changed, Enter was pressed, it lost the keyboard.
enum class InputPhase { Began, Editing, Submitted, Ended };

struct TextFieldOptions {
  Size size;
  float fontSize = 16;
  std::string_view placeholder;
  /// Shows a dot for each character.
  bool secure = false;
  /// Makes it a text box: the text wraps and scrolls upward.
  bool multiline = false;
  /// In characters; 0 for no limit.
  int maxLength = 0;
  Color textColor{0.2, 0.1, 0.08};
  Color background = kWhite;
  std::function<void(InputPhase, const std::string& text)> onInput;
};

/// Editable UTF-8 text with a caret, centred on its position. A tap gives it the keyboard, and Tab passes
/// that on to the next visible field.
class TextField : public Group {
 public:
  using Group::Group;
  static TextField create(const Group& parent, TextFieldOptions options, const Placement& at = {});

  std::string text() const;
  /// Calls no listener.
  void setText(std::string_view text) const;
  void focus() const;
  bool focused() const;
};

}  // namespace quillori::engine
