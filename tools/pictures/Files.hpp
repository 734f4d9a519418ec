#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace quillori::tools {

/// The files in and below `folder` that have one of `extensions`, sorted; none if there is no such folder.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder,
                                              const std::set<std::string>& extensions);

}  // namespace quillori::tools
