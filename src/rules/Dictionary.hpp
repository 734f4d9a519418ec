#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextCipher.hpp"
#include "rules/Language.hpp"

namespace SQLite {
class Database;
}

namespace quillori::rules {

/// "EN.db", "NL.db" and so on.
std::string dictionaryFileName(Language language);

/// Where the build leaves a language's dictionary under the resource folder: English, which ships with the
/// game, in dictionary/, and those that players download from the server in content/.
std::filesystem::path builtDictionaryPath(const std::filesystem::path& resources, Language language);

/// Where it leaves the words that the computer knows at first, one on each line.
std::filesystem::path builtSeedListPath(const std::filesystem::path& resources, Language language);

/// A dictionary file is missing or damaged.
class DictionaryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The words of one language: an SQLite file, opened read-only, whose table `dictionary` holds each `word`
/// and its sorted letters (`wordsort`) enciphered, and its `score`. Under a wrong key it simply holds no
/// words. Every operation throws a DictionaryError when the file cannot be read.
class Dictionary {
 public:
  Dictionary(const std::filesystem::path& file, std::string_view key);
  Dictionary(Dictionary&&) noexcept;
  Dictionary& operator=(Dictionary&&) noexcept;
  ~Dictionary();

  bool contains(std::string_view word) const;

  /// The words whose sorted letters are among `sortedLetters`, best first. "Best" is the highest score, and
  /// among equal scores the order of the file.
  std::vector<std::string> anagramsOf(std::span<const std::string> sortedLetters) const;

  /// Offers every word, best first, until `accept` takes one.
  void findBest(const std::function<bool(std::string_view word)>& accept) const;

 private:
  std::unique_ptr<SQLite::Database> database_;
  base::TextCipher cipher_;
};

}  // namespace quillori::rules
