#pragma once

#include <filesystem>
#include <string_view>

#include "dictionary/Words.hpp"

namespace quillori::tools {

/// Writes the file that rules::Dictionary reads. It takes the place of an older one only when it is complete.
/// Words of equal score keep the order they have in `words`.
void writeDictionary(const std::filesystem::path& file, const Words& words, rules::Language language,
                     std::string_view key);

}  // namespace quillori::tools
