#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace quillori::engine {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

/// What `errno` holds.
std::error_code lastFileError();

/// The next contents of a file, gathered beside it. They take its place in one step at commit(), and vanish
/// without it. Every failure throws std::runtime_error, naming the file and the reason.
class PendingFile {
 public:
  /// Makes the file's folder if need be.
  explicit PendingFile(std::filesystem::path target);
  ~PendingFile();

  void append(std::string_view bytes);
  void commit();

 private:
  [[noreturn]] void fail(std::error_code reason = lastFileError()) const;

  std::filesystem::path target_;
  std::string draft_;
  FilePtr file_;
};

}  // namespace quillori::engine
