/*
 * Tells where a language's dictionary is kept: a language in the key table is downloaded into the
 * documents area, and a playable one without a key is read from the resources.
 */
#include "data/Dictionaries.hpp"

#include "rules/Dictionary.hpp"
#include "rules/DictionaryKeys.hpp"

namespace quillori::data {

std::optional<DownloadRecord> dictionaryLink(rules::Language language) {
  for (const auto& [key, keyed] : rules::kDictionaryKeys) {
    if (keyed == language) return DownloadRecord{key};
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> dictionaryPath(rules::Language language,
                                                    const std::filesystem::path& resources,
                                                    const std::filesystem::path& documents) {
  if (!rules::isPlayable(language)) return std::nullopt;
  const std::filesystem::path built = rules::builtDictionaryPath(resources, language);
  // The download keeps the built file's name; only the folder differs.
  return dictionaryLink(language) ? documents / built.filename() : built;
}

}  // namespace quillori::data
