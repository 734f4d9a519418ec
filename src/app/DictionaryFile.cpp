/*
 * Finds a language's dictionary from the engine's resource and document areas, and tells whether
 * it is there.
 */
#include "app/DictionaryFile.hpp"

#include "app/App.hpp"
#include "data/Dictionaries.hpp"

namespace quillori {

std::optional<std::filesystem::path> dictionaryFile(const App& app, rules::Language language) {
  return data::dictionaryPath(language, app.engine.areas().resources, app.engine.areas().documents);
}

bool hasDictionary(const App& app, rules::Language language) {
  const auto file = dictionaryFile(app, language);
  // With an error code, exists() returns false on a failed look-up instead of throwing.
  std::error_code ignored;
  return language == rules::Language::English || (file && exists(*file, ignored));
}

}  // namespace quillori
