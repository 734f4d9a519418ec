#include "server/storage/Database.hpp"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include "server/storage/Schema.hpp"

namespace quillori::server {
namespace {

constexpr int kBusyTimeoutMs = 5000;

/// While it lives, the connection gives up at once on a lock that another holds.
class Impatience {
 public:
  explicit Impatience(SQLite::Database& connection) : connection_(connection) {
    connection_.setBusyTimeout(0);
  }
  Impatience(const Impatience&) = delete;
  ~Impatience() { connection_.setBusyTimeout(kBusyTimeoutMs); }

 private:
  SQLite::Database& connection_;
};

}  // namespace

/// Copies the pages of the write-ahead log back into the file when asked, on a thread and a connection of
/// its own. A transaction that fills the log would otherwise copy all of it before it is answered, and so
/// would everyone waiting behind it: after a burst of merging, a few megabytes and a hundred milliseconds
/// and more. Copying never holds the lock that writers take, and waits for no reader.
class Database::Copier {
 public:
  explicit Copier(const std::filesystem::path& file) : connection_(file.string(), SQLite::OPEN_READWRITE) {
    // As durable as the writers' commits.
    connection_.exec("PRAGMA synchronous = FULL");
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
  }

  /// Copies what is left on the caller's connection, after the copy under way if there is one: when the
  /// thread has kept up, little.
  int copy(sqlite3* connection) {
    const std::scoped_lock lock(copying_);
    return sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }

  void ask() {
    {
      const std::scoped_lock lock(mutex_);
      isAsked_ = true;
    }
    asked_.notify_one();
  }

 private:
  void run(const std::stop_token& stop) {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        if (!asked_.wait(lock, stop, [this] { return isAsked_; })) return;
        isAsked_ = false;
      }
      const int result = copy(connection_.getHandle());
      // Busy only while another program copies; the next commit asks again.
      if (result == SQLITE_OK || result == SQLITE_BUSY) {
        isFailing_ = false;
      } else if (!std::exchange(isFailing_, true)) {
        // Once, and not at every commit for as long as the fault lasts.
        fmt::print(stderr, "quillori-server: could not copy the write-ahead log back: {}\n",
                   sqlite3_errstr(result));
      }
    }
  }

  SQLite::Database connection_;
  std::mutex mutex_;
  std::mutex copying_;
  std::condition_variable_any asked_;
  bool isAsked_ = false;
  bool isFailing_ = false;
  // Last, so that it ends first.
  std::jthread thread_;
};

Database::Rows::Rows(Statements& home, Statements::node_type statement)
    : home_(home), statement_(std::move(statement)) {}

Database::Rows::~Rows() {
  statement_.mapped()->tryReset();
  home_.insert(std::move(statement_));
}

bool Database::Rows::next() {
  return statement_.mapped()->executeStep();
}

std::string Database::Rows::text(int column) const {
  return statement_.mapped()->getColumn(column).getString();
}

std::int64_t Database::Rows::number(int column) const {
  return statement_.mapped()->getColumn(column).getInt64();
}

Database::Database(const std::filesystem::path& file,
                   std::function<void(const std::string& sql)> onNewStatement)
    : connection_(std::make_unique<SQLite::Database>(
          file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs)),
      onNewStatement_(std::move(onNewStatement)) {
  connection_->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
  upgrade();
  // In place of the copying that a commit would do itself.
  copier_ = std::make_unique<Copier>(file);
  sqlite3_wal_hook(
      connection_->getHandle(),
      [](void* copier, sqlite3* connection, const char*, int pages) {
        if (pages >= kMostLogPages) {
          static_cast<Copier*>(copier)->copy(connection);
        } else if (pages >= kLogPagesToCopy) {
          static_cast<Copier*>(copier)->ask();
        }
        return SQLITE_OK;
      },
      copier_.get());
}

void Database::upgrade() {
  const std::vector<Step>& steps = schemaSteps();
  transact([&] {
    const std::int64_t taken = connection_->execAndGet("PRAGMA user_version").getInt64();
    if (taken < 0 || taken > std::ssize(steps)) {
      throw std::runtime_error("the database has taken " + std::to_string(taken) +
                               " steps of its schema, and these services know " +
                               std::to_string(steps.size()) + ": it was made by a newer version");
    }
    // A database from before the numbering tells by its form which of the first steps it has.
    const bool isUncounted = taken == 0;
    for (auto step = taken; step < std::ssize(steps); ++step) {
      const std::string& takenIf = steps[step].takenIf;
      if (isUncounted && step < kStepsBeforeNumbering && !takenIf.empty() &&
          connection_->execAndGet(takenIf).getInt64() > 0) {
        continue;
      }
      connection_->exec(steps[step].statements);
    }
    if (taken < std::ssize(steps)) connection_->exec("PRAGMA user_version = " + std::to_string(steps.size()));
  });
}

Database::~Database() {
  sqlite3_wal_hook(connection_->getHandle(), nullptr, nullptr);
}

Database::Rows Database::query(std::string_view sql, Values values) {
  // A statement is out of the cache while it runs, so a query may be repeated inside its own loop.
  auto idle = idle_.find(sql);
  if (idle == idle_.end()) {
    idle = idle_.emplace(sql, std::make_unique<SQLite::Statement>(*connection_, std::string(sql)));
    if (onNewStatement_) onNewStatement_(idle->first);
  }
  int position = 0;
  for (const Value& value : values) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      idle->second->bind(++position, *number);
    } else {
      idle->second->bind(++position, std::string(std::get<std::string_view>(value)));
    }
  }
  return Rows(idle_, idle_.extract(idle));
}

std::optional<std::string> Database::text(std::string_view sql, Values values) {
  auto rows = query(sql, values);
  return rows.next() ? std::optional(rows.text(0)) : std::nullopt;
}

std::optional<std::int64_t> Database::number(std::string_view sql, Values values) {
  auto rows = query(sql, values);
  return rows.next() ? std::optional(rows.number(0)) : std::nullopt;
}

bool Database::change(std::string_view sql, Values values) {
  query(sql, values).next();
  const bool changed = connection_->getChanges() > 0;
  hasChanges_ |= changed;
  return changed;
}

bool Database::mergeNames(NameIndex index) {
  const int before = connection_->getTotalChanges();
  {
    const Impatience impatience(*connection_);
    transact([&] {
      change(index == NameIndex::Whole ? "INSERT INTO player_names (player_names, rank) VALUES ('merge', ?)"
                                       : "INSERT INTO recent_names (recent_names, rank) VALUES ('merge', ?)",
             {kNamePagesPerStep});
    });
  }
  // The command itself counts as one change, and whatever it merged as more.
  return connection_->getTotalChanges() - before >= 2;
}

std::int64_t Database::renamedCount() {
  return *number("SELECT count(*) FROM renamed_players");
}

bool Database::foldNames() {
  bool hasFolded = false;
  const Impatience impatience(*connection_);
  transact([&] {
    const auto last = number(
        "SELECT player FROM (SELECT player FROM renamed_players ORDER BY player LIMIT ?) "
        "ORDER BY player DESC LIMIT 1",
        {kNamesFoldedPerStep});
    if (!last) return;
    // What the whole index holds of them is taken out with the key it was written with, and their
    // current names go in, from the recent names' index, where they are now.
    change(
        "INSERT INTO player_names (player_names, rowid, name_key) SELECT 'delete', player, indexed_key "
        "FROM renamed_players WHERE player <= ? AND indexed_key IS NOT NULL",
        {*last});
    change(
        "INSERT INTO recent_names (recent_names, rowid, name_key) SELECT 'delete', rowid, name_key "
        "FROM players WHERE rowid IN (SELECT player FROM renamed_players WHERE player <= ?)",
        {*last});
    change(
        "INSERT INTO player_names (rowid, name_key) SELECT rowid, name_key FROM players "
        "WHERE rowid IN (SELECT player FROM renamed_players WHERE player <= ?)",
        {*last});
    change("DELETE FROM renamed_players WHERE player <= ?", {*last});
    hasFolded = true;
  });
  return hasFolded;
}

void Database::commitSoFar() {
  connection_->exec("COMMIT; BEGIN IMMEDIATE");
}

void Database::transact(const std::function<void()>& work) {
  query("BEGIN IMMEDIATE").next();
  hasChanges_ = false;
  try {
    work();
    query("COMMIT").next();
  } catch (...) {
    connection_->tryExec("ROLLBACK");
    throw;
  }
}

}  // namespace quillori::server
