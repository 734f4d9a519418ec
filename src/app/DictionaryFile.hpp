#pragma once

#include <filesystem>
#include <optional>

#include "rules/Language.hpp"

namespace quillori {

class App;

/// Where a language's dictionary lies on this device, or would once downloaded. Nothing for a language that
/// is still to come.
std::optional<std::filesystem::path> dictionaryFile(const App& app, rules::Language language);

/// English is shipped with the game, and always counts as there.
bool hasDictionary(const App& app, rules::Language language);

}  // namespace quillori
