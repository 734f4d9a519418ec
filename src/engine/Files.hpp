#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillori::engine {

/// Where an application's files lie.
struct Areas {
  /// Built with the program; read-only.
  std::filesystem::path resources;
  /// The user's own, kept between runs.
  std::filesystem::path documents;
  /// May be emptied between runs.
  std::filesystem::path temporary;
};

/// The resources that were built or installed with the running program.
std::filesystem::path installedResources();

/// The areas of a data directory, made if need be. Throws std::runtime_error, naming it, when it is unusable.
Areas openAreas(const std::filesystem::path& dataDirectory);

/// Absent when there is no such file. Throws std::runtime_error when there is one that cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

/// Writes a file that only its owner may read, making its folder if need be. Whatever fails, the file holds
/// either all of the old contents or all of the new. Throws std::runtime_error, naming the file and the
/// reason.
void replaceFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace quillori::engine
