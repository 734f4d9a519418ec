#include "engine/core/PendingFile.hpp"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

namespace quillori::engine {

std::error_code lastFileError() {
  return {errno, std::generic_category()};
}

PendingFile::PendingFile(std::filesystem::path target)
    : target_(std::move(target)), draft_(target_.string() + ".new-XXXXXX") {
  std::error_code error;
  if (target_.has_parent_path()) std::filesystem::create_directories(target_.parent_path(), error);
  if (error) fail(error);

  // This also makes the file its owner's alone.
  const int descriptor = mkostemp(draft_.data(), O_CLOEXEC);
  if (descriptor < 0) fail();
  file_.reset(fdopen(descriptor, "wb"));
  if (!file_) {
    const std::error_code reason = lastFileError();
    close(descriptor);
    std::remove(draft_.c_str());
    fail(reason);
  }
}

PendingFile::~PendingFile() {
  if (file_) std::remove(draft_.c_str());
}

void PendingFile::append(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) fail();
}

void PendingFile::commit() {
  // The bytes must be on the disk before the name is, or a power cut could leave an empty file.
  if (std::fflush(file_.get()) != 0 || fdatasync(fileno(file_.get())) != 0) fail();
  if (std::rename(draft_.c_str(), target_.c_str()) != 0) fail();
  file_.reset();
}

void PendingFile::fail(std::error_code reason) const {
  throw std::runtime_error(fmt::format("Cannot write {}: {}", target_.string(), reason.message()));
}

}  // namespace quillori::engine
