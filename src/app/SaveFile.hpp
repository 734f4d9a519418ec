#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/PlayerRecord.hpp"
#include "base/TextCipher.hpp"

namespace quillori {

/// The player record on the device: JSON of the record's own shape, in which every leaf is the enciphered
/// text of {"value": leaf}. Only its owner can read the file, and it is replaced whole or not at all.
class SaveFile {
 public:
  SaveFile(const std::filesystem::path& documents, std::string_view passPhrase);

  const std::filesystem::path& path() const { return path_; }

  /// Nothing when there is no file. A file that is of no use is set aside under another name, and
  /// std::runtime_error says so.
  std::optional<PlayerRecord> loadData(const PlayerRecord& defaults);
  /// Throws std::runtime_error when the file cannot be written.
  void saveData(const PlayerRecord& record) const;

 private:
  std::filesystem::path setAside();

  std::filesystem::path path_;
  base::TextCipher cipher_;
  /// An unusable file lies at the path and could not be moved away.
  bool isBlocked_ = false;
};

}  // namespace quillori
