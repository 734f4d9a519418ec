#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "rules/Language.hpp"

namespace quillori::tools {

using Words = std::vector<std::string>;

/// The lines of a text file. Throws when it cannot be read.
Words readLines(const std::filesystem::path& file);

/// The blank-separated entries of a text file, in which "#" begins a comment.
Words readEntries(const std::filesystem::path& file);

void writeLines(const std::filesystem::path& file, const Words& lines);

Words fromLatin1(Words words);

/// The entries of a spelling list as cards spell them, sorted and without repeats. An accent that the
/// language has no card for is dropped (CAFE). Left out are single letters, and whatever holds a capital, a
/// digit, a hyphen or an apostrophe: that takes care of names and of most abbreviations.
Words asCardWords(const Words& entries, rules::Language language);

}  // namespace quillori::tools
