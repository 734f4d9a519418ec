#pragma once

#include <string_view>

namespace quillori::rules {

/// The most combining marks that one letter may carry. Vietnamese needs two, pointed Hebrew and the vowel
/// signs of Indian scripts three; more only pile marks above and below the line.
inline constexpr int kMaxMarksOnALetter = 4;

/// What keeps a text from serving as a name that other players see.
enum class NameFault {
  None,
  /// Empty, or only blanks and characters that show nothing, such as zero-width spaces.
  ShowsNothing,
  /// A control character, a line or paragraph separator, or bytes that are no UTF-8.
  ControlCharacter,
  /// An embedding, override or isolate of the writing direction, which turns the text around it.
  DirectionControl,
  /// More than kMaxMarksOnALetter combining marks on one letter.
  TooManyMarks,
};

NameFault faultOfName(std::string_view name);

/// What the fault is, in a sentence that a refusal can give.
std::string_view describe(NameFault fault);

}  // namespace quillori::rules
