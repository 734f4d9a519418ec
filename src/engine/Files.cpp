/*
 * Locates the installed resources, prepares a data directory, and reads or replaces files whole. A
 * missing file is an ordinary answer for readFile(), while other read failures become exceptions
 * that carry the path.
 */
#include "engine/Files.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <fmt/core.h>
#include <unistd.h>

#include "engine/core/PendingFile.hpp"

namespace quillori::engine {

namespace fs = std::filesystem;

fs::path installedResources() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "quillori";
}

Areas openAreas(const fs::path& dataDirectory) {
  try {
    const fs::path documents = fs::absolute(dataDirectory);
    const Areas areas{
        .resources = installedResources(), .documents = documents, .temporary = documents / "tmp"};
    fs::create_directories(areas.temporary);
    // Creating directories succeeds when they already exist, whatever their permissions, so access
    // is checked separately.
    if (access(documents.c_str(), R_OK | W_OK | X_OK) != 0) throw std::system_error(lastFileError());
    return areas;
  } catch (const std::system_error& error) {
    // Filesystem errors derive from std::system_error, so this also covers a failure to resolve or
    // create paths.
    throw std::runtime_error(
        fmt::format("Cannot use the data directory {}: {}", dataDirectory.string(), error.code().message()));
  }
}

std::optional<std::string> readFile(const fs::path& path) {
  const FilePtr file(std::fopen(path.c_str(), "rbe"));
  // Any other failure to open skips the loop and reaches the throw below.
  if (!file && errno == ENOENT) return std::nullopt;

  std::string contents;
  char block[16384];
  while (file && !std::feof(file.get()) && !std::ferror(file.get())) {
    // Appends only the bytes that came: a file of 20000 bytes gives 16384, then 3616.
    contents.append(block, std::fread(block, 1, sizeof block, file.get()));
  }
  if (!file || std::ferror(file.get())) {
    throw std::runtime_error(fmt::format("Cannot read {}: {}", path.string(), lastFileError().message()));
  }
  return contents;
}

void replaceFile(const fs::path& path, std::string_view contents) {
  PendingFile file(path);
  file.append(contents);
  file.commit();
}

}  // namespace quillori::engine
