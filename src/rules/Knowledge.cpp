#include "rules/Knowledge.hpp"

#include <fstream>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include "rules/Dictionary.hpp"
#include "rules/Utf8.hpp"

namespace quillori::rules {
namespace {

std::string tableOf(Language language) {
  return fmt::format("KNOWLEDGE{}", codeOf(language));
}

/// Seeds of every language are scored with the English cards.
int seedScoreOf(std::string_view word) {
  int score = 0;
  for (const std::string& letter : splitUtf8Letters(word)) {
    score += pointsOf(Language::English, letter).value_or(0);
  }
  return score;
}

/// One language's table, open. SQLite's failures are thrown.
class Table {
 public:
  /// Always for writing, so that SQLite can roll back what a crash left unfinished.
  Table(const std::filesystem::path& file, Language language, int openFlags = 0)
      : database_(file.string(), openFlags | SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX),
        name_(tableOf(language)) {
    // What the computer knows is worth no wait for the disk in the middle of a match: a power cut may cost
    // the last words learnt, and a file that it damages is seeded anew.
    database_.exec("PRAGMA synchronous = OFF");
  }

  void seedIfEmpty(const std::filesystem::path& seedList) {
    statement(R"(CREATE TABLE IF NOT EXISTS {0} (
        id INTEGER PRIMARY KEY AUTOINCREMENT, rank INTEGER, word TEXT, wordsort TEXT, score INTEGER))")
        .exec();
    if (statement("SELECT id FROM {0} LIMIT 1").executeStep()) return;

    SQLite::Transaction transaction(database_);
    SQLite::Statement insert = insertion();
    std::ifstream seeds(seedList);
    for (std::string word; std::getline(seeds, word);) {
      add(insert, word, seedScoreOf(word));
    }
    if (seeds.eof()) transaction.commit();
  }

  void learn(const std::string& word, int score) {
    auto raise =
        statement("UPDATE {0} SET rank = rank + 1 WHERE id = (SELECT max(id) FROM {0} WHERE word = ?)");
    raise.bind(1, word);
    if (raise.exec() > 0) return;
    SQLite::Statement insert = insertion();
    add(insert, word, score);
  }

  std::vector<std::string> words() {
    std::vector<std::string> words;
    auto query = statement("SELECT word FROM {0} ORDER BY rank DESC, score DESC, id");
    while (query.executeStep()) {
      words.push_back(query.getColumn(0).getString());
    }
    return words;
  }

 private:
  /// "{0}" stands for the table's name.
  SQLite::Statement statement(std::string_view sql) {
    return {database_, fmt::format(fmt::runtime(sql), name_)};
  }

  SQLite::Statement insertion() {
    return statement("INSERT INTO {0} (rank, word, wordsort, score) VALUES (1, ?, ?, ?)");
  }

  static void add(SQLite::Statement& insert, const std::string& word, int score) {
    insert.bind(1, word);
    insert.bind(2, sortLetters(word));
    insert.bind(3, score);
    insert.exec();
    insert.reset();
  }

  SQLite::Database database_;
  std::string name_;
};

}  // namespace

Knowledge::Knowledge(std::filesystem::path documents, std::filesystem::path resources)
    : documents_(std::move(documents)), resources_(std::move(resources)) {}

void Knowledge::initKnowledge() {
  for (const Language language : kPlayableLanguages) {
    initKnowledge(language);
  }
}

void Knowledge::initKnowledge(Language language) {
  withRepair(language, [&] { seed(language); });
}

void Knowledge::updateKnowledge(std::string_view word, int point, Language language) {
  withRepair(language, [&] { Table(fileOf(language), language).learn(std::string(word), point); });
}

std::vector<std::string> Knowledge::words(Language language) const {
  std::vector<std::string> words;
  withRepair(language, [&] { words = Table(fileOf(language), language).words(); });
  return words;
}

void Knowledge::seed(Language language) const {
  Table(fileOf(language), language, SQLite::OPEN_CREATE).seedIfEmpty(builtSeedListPath(resources_, language));
}

void Knowledge::withRepair(Language language, const std::function<void()>& work) const try {
  try {
    work();
  } catch (const SQLite::Exception& error) {
    if (error.getErrorCode() != SQLITE_CORRUPT && error.getErrorCode() != SQLITE_NOTADB) throw;
    const std::filesystem::path file = fileOf(language);
    std::filesystem::rename(file, file.string() + ".damaged");
    seed(language);
    work();
  }
} catch (const std::runtime_error&) {
  // The match goes on without the table, and the next call tries again.
}

std::filesystem::path Knowledge::fileOf(Language language) const {
  return documents_ / (tableOf(language) + ".db");
}

}  // namespace quillori::rules
