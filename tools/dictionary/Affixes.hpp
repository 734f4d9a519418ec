#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/Words.hpp"

namespace quillori::tools {

/// One stem of a Hunspell dictionary with the words made from it.
struct WordFamily {
  std::string stem;
  /// The number of affix classes that the stem takes.
  int affixClasses = 0;
  /// The forms that the speller accepts, the bare stem among them if it is a word.
  Words forms;
  /// Those of them that take one rule: a prefix, a suffix, or a suffix with the prefix that it calls for.
  Words simpleForms;
};

/// Expands a Hunspell dictionary with two-character flags. Every form that the affix rules could give (a
/// prefix and up to two suffixes) is put to the speller itself, which alone knows which combinations hold.
std::vector<WordFamily> expandAffixes(const std::filesystem::path& affixFile,
                                      const std::filesystem::path& stemFile);

}  // namespace quillori::tools
