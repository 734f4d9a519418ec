/*
 * Looks words up in an enciphered SQLite file. Search texts are enciphered and compared with the
 * stored ones, so nothing is deciphered until a row is found, and a row that does not decipher is
 * passed over. Each access to the database runs inside reading(), which gives callers one type of
 * error. Two searches yield words from best to worst: one collects the anagrams of given letters,
 * the other walks the whole table until its caller is satisfied.
 */
#include "rules/Dictionary.hpp"

#include <algorithm>
#include <cstdint>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>

#include "base/Utf8.hpp"

namespace quillori::rules {

using base::upperCaseAscii;

namespace {

/// Runs `read`, turning SQLite's failures into the one error that callers know.
template <typename Read>
auto reading(const std::string& file, Read read) {
  try {
    return read();
  } catch (const SQLite::Exception& error) {
    throw DictionaryError(fmt::format("cannot read the dictionary {}: {}", file, error.what()));
  }
}

std::unique_ptr<SQLite::Database> open(const std::string& file) {
  return reading(file, [&] {
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
    // Dictionary at the same time.
    auto database = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    // SQLite reads nothing on opening, and a damaged file should be reported before a match depends on it.
    database->exec("SELECT word, wordsort, score FROM dictionary LIMIT 1");
    return database;
  });
}

}  // namespace

std::string dictionaryFileName(Language language) {
  return fmt::format("{}.db", codeOf(language));
}

std::filesystem::path builtDictionaryPath(const std::filesystem::path& resources, Language language) {
  return resources / (language == Language::English ? "dictionary" : "content") /
         dictionaryFileName(language);
}

std::filesystem::path builtSeedListPath(const std::filesystem::path& resources, Language language) {
  return resources / "knowledge" / fmt::format("{}.txt", codeOf(language));
}

Dictionary::Dictionary(const std::filesystem::path& file, std::string_view key)
    : database_(open(file.string())), cipher_(key) {}

// Defaulted here and not in the header, where SQLite::Database is only declared: unique_ptr needs
// the complete type to delete it.
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;
Dictionary::~Dictionary() = default;

bool Dictionary::contains(std::string_view word) const {
  return reading(database_->getFilename(), [&] {
    SQLite::Statement query(*database_, "SELECT 1 FROM dictionary WHERE word = ?");
    query.bind(1, cipher_.encipher(upperCaseAscii(word)));
    return query.executeStep();
  });
}

// Repeated entries are not filtered out: letters given twice return their words twice.
std::vector<std::string> Dictionary::anagramsOf(std::span<const std::string> sortedLetters) const {
  std::vector<std::string> keys;
  keys.reserve(sortedLetters.size());
  for (const std::string& letters : sortedLetters) {
    keys.push_back(cipher_.encipher(letters));
  }
  // In this order the lookups walk the index once instead of jumping about in it.
  std::ranges::sort(keys);

  struct Found {
    // The negated score and the row number, so that plain ascending order puts the best first:
    // (-12, 7) comes before (-12, 9), and both before (-9, 1).
    std::pair<double, std::int64_t> place;
    std::string word;
  };
  std::vector<Found> found;
  reading(database_->getFilename(), [&] {
    // One transaction spares each lookup from locking the file anew.
    const SQLite::Transaction transaction(*database_);
    SQLite::Statement query(*database_, "SELECT -score, rowid, word FROM dictionary WHERE wordsort = ?");
    for (const std::string& key : keys) {
      // SQLite keeps a pointer to the key instead of a copy, so `keys` must not change or go away
      // while the query uses it.
      query.bindNoCopy(1, key);
      while (query.executeStep()) {
        if (auto word = cipher_.decipher(query.getColumn(2).getText())) {
          found.push_back(
              {{query.getColumn(0).getDouble(), query.getColumn(1).getInt64()}, std::move(*word)});
        }
      }
      // A statement that has been stepped takes no new binding until it is reset.
      query.reset();
    }
  });

  // The rows arrive grouped by enciphered key, which says nothing about their score.
  std::ranges::sort(found, {}, &Found::place);
  std::vector<std::string> words;
  for (Found& row : found) {
    words.push_back(std::move(row.word));
  }
  return words;
}

void Dictionary::findBest(const std::function<bool(std::string_view)>& accept) const {
  reading(database_->getFilename(), [&] {
    // Rows are read one at a time, so an early acceptance spares deciphering the rest. When no
    // word is accepted, the function simply returns.
    SQLite::Statement query(*database_, "SELECT word FROM dictionary ORDER BY score DESC, rowid");
    while (query.executeStep()) {
      const auto word = cipher_.decipher(query.getColumn(0).getText());
      if (word && accept(*word)) return;
    }
  });
}

}  // namespace quillori::rules
