#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "rules/Language.hpp"

namespace quillori::match {

/// What Vaku says in the tutorial. A line should stay under about 110 letters, or the balloon has to set it
/// small. The match itself is always played in English.
struct Dialogue {
  /// By the numbers that the script's steps give.
  std::map<int, std::string_view> DIALOGUE;
};

/// English for a language that has no texts.
Dialogue dialogueFor(rules::Language language);

/// The size of the balloon's words on this page of the lesson. Pages that have none keep the size that the
/// balloon had before.
std::optional<float> balloonFontSize(rules::Language language, int page, bool isAndroid);

}  // namespace quillori::match
