/*
 * Scores the card words, sorts them by falling score and inserts them in that order into a new
 * SQLite file, the word and its sorted letters enciphered, the score as a plain number. The file
 * grows under a temporary name and is renamed at the end, so a failure midway leaves the older
 * dictionary as it was. Entries only view the caller's strings, so that list must outlive the
 * sorting and the inserting.
 */
#include "dictionary/DictionaryFile.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "base/TextCipher.hpp"
#include "base/Utf8.hpp"
#include "rules/Card.hpp"

namespace quillori::tools {
namespace {

struct Entry {
  std::string_view word;
  int score;
};

int scoreOf(std::string_view word, rules::Language language) {
  const auto letters = base::splitUtf8Letters(word);
  int pointSum = 0;
  for (const std::string& letter : letters) {
    pointSum += rules::pointsOf(language, letter).value();
  }
  return rules::wordValue(pointSum, static_cast<int>(letters.size()));
}

/// In this order a search for the best word reads the file from front to back.
std::vector<Entry> bestFirst(const Words& words, rules::Language language) {
  std::vector<Entry> entries;
  for (const std::string& word : words) {
    entries.push_back({word, scoreOf(word, language)});
  }
  // Stable, so scores 5, 9, 5 become 9, 5, 5 with the two fives in their old order.
  std::ranges::stable_sort(entries, std::greater(), &Entry::score);
  return entries;
}

void fill(const std::filesystem::path& file, const std::vector<Entry>& entries,
          const base::TextCipher& cipher) {
  SQLite::Database database(file.string(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
  // Without a journal nothing can be rolled back, which is bearable only because a broken file
  // never gets the final name.
  database.exec(R"(
      PRAGMA journal_mode = OFF;
      PRAGMA synchronous = OFF;
      PRAGMA cache_size = -65536;
      BEGIN;
      CREATE TABLE dictionary (word TEXT NOT NULL, wordsort TEXT NOT NULL, score INTEGER NOT NULL);)");
  SQLite::Statement insert(database, "INSERT INTO dictionary VALUES (?, ?, ?)");
  for (const auto& [word, score] : entries) {
    insert.bind(1, cipher.encipher(word));
    insert.bind(2, cipher.encipher(base::sortLetters(word)));
    insert.bind(3, score);
    insert.exec();
    // SQLite refuses new bindings on a statement that has run and was not reset.
    insert.reset();
  }
  database.exec(R"(
      CREATE UNIQUE INDEX dictionary_word ON dictionary (word);
      CREATE INDEX dictionary_wordsort ON dictionary (wordsort);
      CREATE INDEX dictionary_score ON dictionary (score DESC);
      COMMIT;)");
}

}  // namespace

void writeDictionary(const std::filesystem::path& file, const Words& words, rules::Language language,
                     std::string_view key) {
  const std::filesystem::path unfinished = file.string() + ".new";
  std::filesystem::create_directories(file.parent_path());
  // A leftover from a broken run already holds the table, and CREATE TABLE would fail on it.
  std::filesystem::remove(unfinished);
  fill(unfinished, bestFirst(words, language), base::TextCipher(key));
  std::filesystem::rename(unfinished, file);
}

}  // namespace quillori::tools
