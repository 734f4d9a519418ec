#pragma once

#include <filesystem>

#include "dictionary/Words.hpp"

namespace quillori::tools {

/// The words of one language as cards spell them, sorted.
struct Vocabulary {
  /// What a player may lay.
  Words words;
  /// The ordinary, inoffensive ones among them, which the computer knows from the start.
  Words seeds;
};

/// Gathers a language from the spelling lists under `systemLists` (/usr/share), less what our own lists in
/// `ownLists` strike out.
Vocabulary gatherVocabulary(rules::Language language, const std::filesystem::path& systemLists,
                            const std::filesystem::path& ownLists);

}  // namespace quillori::tools
