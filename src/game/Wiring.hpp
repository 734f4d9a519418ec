#pragma once

namespace quillori {

class App;

/// Gives a new App all its screens and services.
void wireGame(App& app);

}  // namespace quillori
