#pragma once

#include <filesystem>

namespace quillori::tools {

/// Lays out every picture in and below `images` with its name, on as many pages as it takes, and writes
/// them to `out` as contact-sheet-1.png and so on. Returns the number of pages.
int writeContactSheets(const std::filesystem::path& images, const std::filesystem::path& out);

}  // namespace quillori::tools
