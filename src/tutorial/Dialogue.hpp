#pragma once

#include <map>
#include <string_view>

#include "rules/Language.hpp"

namespace quillori::match {

/// What Vaku says in the tutorial. A line should stay under about 110 letters, or the balloon has to set it
/// small. The match itself is always played in English.
struct Dialogue {
  /// By the numbers that the script's steps give.
  std::map<int, std::string_view> DIALOGUE;
  /// Stands in the summary where a real match names its reward.
  std::string_view reward;
};

/// English for a language that has no texts.
Dialogue dialogueFor(rules::Language language);

}  // namespace quillori::match
