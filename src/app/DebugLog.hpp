#pragma once

#include <string_view>

namespace quillori {

class App;

/// Logs a line if the settings ask for that. Never give it a password, a ticket or a token.
void debugLog(const App& app, std::string_view line);

}  // namespace quillori
