#include "rules/Knowledge.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include "base/Utf8.hpp"
#include "rules/Dictionary.hpp"

namespace quillori::rules {

using base::sortLetters;
using base::splitUtf8Letters;

namespace {

std::string tableOf(Language language) {
  return fmt::format("KNOWLEDGE{}", codeOf(language));
}

/// Each statement inserts this many seeds: SQLite spends more on running a statement than on adding a row.
constexpr std::size_t kSeedsPerStatement = 100;

bool isAscii(std::string_view word) {
  return std::ranges::all_of(word, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

/// A seed row, ready to be bound.
struct Seed {
  std::string word;
  std::string sortedLetters;
  int score = 0;
};

/// Scores and sorts the words of a seed list. Seeds of every language are scored with the English cards.
/// Most seeds are plain ASCII, for which a table of the letters' points and a sort of the bytes do the work
/// of the general rule, many times faster.
class SeedMaker {
 public:
  SeedMaker() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      points_[static_cast<unsigned char>(letter)] =
          pointsOf(Language::English, std::string_view(&letter, 1)).value_or(0);
    }
  }

  Seed operator()(std::string_view word) const {
    Seed seed{.word = std::string(word)};
    if (!isAscii(word)) {
      for (const std::string& letter : splitUtf8Letters(word)) {
        seed.score += pointsOf(Language::English, letter).value_or(0);
      }
      seed.sortedLetters = sortLetters(word);
      return seed;
    }
    for (const char letter : word) {
      seed.score += points_[static_cast<unsigned char>(letter)];
    }
    seed.sortedLetters = seed.word;
    std::ranges::sort(seed.sortedLetters);
    return seed;
  }

 private:
  std::array<int, 0x80> points_{};
};

/// The whole list, or nothing when it cannot be read to its end.
std::optional<std::vector<Seed>> readSeeds(const std::filesystem::path& seedList) {
  std::ifstream file(seedList);
  const SeedMaker make;
  std::vector<Seed> seeds;
  for (std::string word; std::getline(file, word);) {
    seeds.push_back(make(word));
  }
  if (!file.eof()) return std::nullopt;
  return seeds;
}

using Entry = Knowledge::Entry;

/// The order in which the computer tries the words.
bool comesBefore(const Entry& a, const Entry& b) {
  return std::tie(b.rank, b.score, a.id) < std::tie(a.rank, a.score, b.id);
}

std::vector<std::string> wordsOf(const std::vector<Entry>& entries) {
  std::vector<std::string> words;
  words.reserve(entries.size());
  for (const Entry& entry : entries) {
    words.push_back(entry.word);
  }
  return words;
}

/// As `Table::learn` does to the file.
void learnInMemory(std::vector<Entry>& entries, std::string_view word, int score) {
  auto latest = entries.end();
  std::int64_t lastId = 0;
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->word == word && (latest == entries.end() || entry->id > latest->id)) latest = entry;
    lastId = std::max(lastId, entry->id);
  }
  Entry learnt{.rank = 1, .score = score, .id = lastId + 1, .word = std::string(word)};
  if (latest != entries.end()) {
    learnt = std::move(*latest);
    ++learnt.rank;
    entries.erase(latest);
  }
  const auto place = std::ranges::upper_bound(entries, learnt, comesBefore);
  entries.insert(place, std::move(learnt));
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

    const std::optional<std::vector<Seed>> seeds = readSeeds(seedList);
    if (!seeds) return;
    SQLite::Transaction transaction(database_);
    const std::span<const Seed> all(*seeds);
    std::size_t done = 0;
    if (all.size() >= kSeedsPerStatement) {
      SQLite::Statement batch = insertion(kSeedsPerStatement);
      for (; all.size() - done >= kSeedsPerStatement; done += kSeedsPerStatement) {
        add(batch, all.subspan(done, kSeedsPerStatement));
      }
    }
    if (done < all.size()) {
      SQLite::Statement last = insertion(all.size() - done);
      add(last, all.subspan(done));
    }
    transaction.commit();
  }

  void learn(const std::string& word, int score) {
    auto raise =
        statement("UPDATE {0} SET rank = rank + 1 WHERE id = (SELECT max(id) FROM {0} WHERE word = ?)");
    raise.bind(1, word);
    if (raise.exec() > 0) return;
    SQLite::Statement insert = insertion();
    add(insert, word, score);
  }

  /// In the computer's order. They are sorted here, since SQLite takes three times as long to do it.
  std::vector<Entry> entries() {
    std::vector<Entry> entries;
    auto query = statement("SELECT rank, score, id, word FROM {0} ORDER BY id");
    while (query.executeStep()) {
      entries.push_back({.rank = query.getColumn(0).getInt(),
                         .score = query.getColumn(1).getInt(),
                         .id = query.getColumn(2).getInt64(),
                         .word = query.getColumn(3).getString()});
    }
    std::ranges::stable_sort(entries, comesBefore);
    return entries;
  }

 private:
  /// "{0}" stands for the table's name.
  SQLite::Statement statement(std::string_view sql) {
    return {database_, fmt::format(fmt::runtime(sql), name_)};
  }

  /// Of that many rows, which get their ids in their order.
  SQLite::Statement insertion(std::size_t rows = 1) {
    std::string sql = "INSERT INTO {0} (rank, word, wordsort, score) VALUES (1, ?, ?, ?)";
    for (std::size_t row = 1; row < rows; ++row) {
      sql += ", (1, ?, ?, ?)";
    }
    return statement(sql);
  }

  /// The seeds outlive the statement's run, so SQLite need not copy them.
  static void add(SQLite::Statement& insert, std::span<const Seed> seeds) {
    int parameter = 0;
    for (const Seed& seed : seeds) {
      insert.bindNoCopy(++parameter, seed.word);
      insert.bindNoCopy(++parameter, seed.sortedLetters);
      insert.bind(++parameter, seed.score);
    }
    insert.exec();
    insert.reset();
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

void Knowledge::prepare() {
  for (const Language language : kPlayableLanguages) {
    prepare(language);
  }
}

void Knowledge::prepare(Language language) {
  withRepair(language, [&] { seed(language); });
}

void Knowledge::learn(std::string_view word, int score, Language language) {
  const Outcome outcome =
      withRepair(language, [&] { Table(fileOf(language), language).learn(std::string(word), score); });
  if (outcome == Outcome::Done && isKept(language) && kept_->entries)
    learnInMemory(*kept_->entries, word, score);
}

std::vector<std::string> Knowledge::words(Language language) const {
  if (isKept(language) && kept_->entries) return wordsOf(*kept_->entries);
  std::vector<Entry> entries;
  withRepair(language, [&] { entries = Table(fileOf(language), language).entries(); });
  if (isKept(language) && !entries.empty()) kept_->entries = entries;
  return wordsOf(entries);
}

void Knowledge::keep(Language language) {
  if (!isKept(language)) kept_ = Kept{.language = language};
}

void Knowledge::seed(Language language) const {
  Table(fileOf(language), language, SQLite::OPEN_CREATE).seedIfEmpty(builtSeedListPath(resources_, language));
}

Knowledge::Outcome Knowledge::withRepair(Language language, const std::function<void()>& work) const {
  Outcome outcome = Outcome::Done;
  try {
    try {
      work();
    } catch (const SQLite::Exception& error) {
      if (error.getErrorCode() != SQLITE_CORRUPT && error.getErrorCode() != SQLITE_NOTADB) throw;
      outcome = Outcome::Failed;
      const std::filesystem::path file = fileOf(language);
      std::filesystem::rename(file, file.string() + ".damaged");
      seed(language);
      work();
      outcome = Outcome::Repaired;
    }
  } catch (const std::runtime_error&) {
    // The match goes on without the table, and the next call tries again.
    outcome = Outcome::Failed;
  }
  // What memory holds may no longer be what the file holds.
  if (outcome != Outcome::Done && isKept(language)) kept_->entries.reset();
  return outcome;
}

std::filesystem::path Knowledge::fileOf(Language language) const {
  return documents_ / (tableOf(language) + ".db");
}

}  // namespace quillori::rules
