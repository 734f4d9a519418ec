#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Language.hpp"

namespace quillori::rules {

/// The words that the computer knows: for each language a table in the documents area ("KNOWLEDGEEN.db"),
/// which starts from a seed list and learns what the player lays. A file is open only during a call. A table
/// that cannot be used is no reason to stop a match, so nothing here throws: a damaged file is set aside
/// and seeded anew, and after any other failure the computer just finds no words.
class Knowledge {
 public:
  Knowledge(std::filesystem::path documents, std::filesystem::path resources);

  /// Creates the tables that are missing and seeds those that are empty, each wholly or not at all.
  void prepare();
  /// The same for one language only, which is all that a match needs.
  void prepare(Language language);

  /// Learns a word that the player saved or submitted, or raises its rank when it is known.
  void learn(std::string_view word, int score, Language language);

  /// In the order the computer tries them: by rank, then by score, then the oldest first.
  std::vector<std::string> words(Language language) const;

  /// From now on holds one language's table in memory too, from the first time its words are asked for, so
  /// that the computer need not read the file on each turn. What is learnt goes to both; after a failure
  /// the memory is let go of and read again from the file.
  void keep(Language language);

  std::filesystem::path fileOf(Language language) const;

  /// A row of a table.
  struct Entry {
    int rank = 0;
    int score = 0;
    std::int64_t id = 0;
    std::string word;
  };

 private:
  enum class Outcome { Done, Repaired, Failed };

  void seed(Language language) const;
  Outcome withRepair(Language language, const std::function<void()>& work) const;
  bool isKept(Language language) const { return kept_ && kept_->language == language; }

  std::filesystem::path documents_;
  std::filesystem::path resources_;
  struct Kept {
    Language language;
    /// Absent until read, and again after a failure.
    std::optional<std::vector<Entry>> entries;
  };
  mutable std::optional<Kept> kept_;
};

}  // namespace quillori::rules
