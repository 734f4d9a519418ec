#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "rules/Language.hpp"

namespace quillori::data {

/// What is sent to the back-end to get a dictionary's download address.
struct DownloadRecord {
  std::string_view key;
  /// The method that the address is for.
  std::string_view httpMethod = "GET";
  /// Whether the file is served through the content delivery network.
  bool throughCdn = true;
};

/// Nothing for English, which ships with the game, and for the languages that are still to come.
std::optional<DownloadRecord> dictionaryLink(rules::Language language);

/// Where a language's dictionary lies on the device, or will once it is downloaded: English among the
/// resources, the others in the documents area. Nothing for the languages that are still to come.
std::optional<std::filesystem::path> dictionaryPath(rules::Language language,
                                                    const std::filesystem::path& resources,
                                                    const std::filesystem::path& documents);

}  // namespace quillori::data
