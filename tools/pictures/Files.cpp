/*
 * Lists files by extension, in an order that does not depend on the file system.
 */
#include "pictures/Files.hpp"

#include <algorithm>

namespace quillori::tools {

std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder,
                                              const std::set<std::string>& extensions) {
  std::vector<std::filesystem::path> files;
  if (!is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // The match is exact: ".png" does not find a file ending in ".PNG".
    if (entry.is_regular_file() && extensions.contains(entry.path().extension()))
      files.push_back(entry.path());
  }
  std::ranges::sort(files);
  return files;
}

}  // namespace quillori::tools
