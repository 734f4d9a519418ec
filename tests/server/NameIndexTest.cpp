#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "server/Fixture.hpp"
#include "server/storage/Database.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kBusyTimeoutMs = 5000;

/// The pieces of the index of names, each of which a search reads.
std::int64_t piecesOf(SQLite::Database& db) {
  return db.execAndGet("SELECT count(DISTINCT segid) FROM recent_names_idx").getInt64();
}

/// The leaf pages of each piece. The index numbers a page by its piece from bit 37 up, and a leaf has
/// nothing in the six bits below that.
std::map<std::int64_t, std::int64_t> leavesOf(SQLite::Database& db) {
  SQLite::Statement pages(
      db,
      "SELECT id >> 37, count(*) FROM recent_names_data WHERE id >> 37 > 0 AND (id >> 31) & 63 = 0 "
      "GROUP BY 1");
  std::map<std::int64_t, std::int64_t> leaves;
  while (pages.executeStep()) {
    leaves[pages.getColumn(0).getInt64()] = pages.getColumn(1).getInt64();
  }
  return leaves;
}

/// Names as players give them, in a transaction each as they register.
void registerPlayers(SQLite::Database& db, int count) {
  constexpr std::array kFirst = {"Marta", "Olof", "Ines", "Pieter", "Sanne", "Wouter", "Kerstin", "Ayu"};
  constexpr std::array kLast = {"Lind", "de Vries", "Santoso", "Berg", "Jansen", "Holm", "Wibowo", "Bakker"};
  // What is lost if the test's machine fails does not matter.
  db.exec("PRAGMA synchronous = OFF");
  SQLite::Statement insert(db, "INSERT INTO players (id, display_name) VALUES (?, ?)");
  for (int number = 0; number < count; ++number) {
    insert.bind(1, fmt::format("N{}", number));
    insert.bind(2, fmt::format("{} {} {}", kFirst[number % kFirst.size()],
                               kLast[number / kFirst.size() % kLast.size()], number));
    insert.exec();
    insert.reset();
  }
}

using NameIndex = ServerFixture;

// Every registration adds a piece to the index, which each search then reads too. Left to itself the index
// keeps a dozen and more pieces; the server merges them between requests.
TEST_F(NameIndex, IsMergedAsPlayersRegister) {
  // Once merged, no two pieces are of one size, and these names fill a few dozen pages.
  constexpr std::int64_t kMostPieces = 6;
  SQLite::Database db(server->databaseFile().string(), SQLite::OPEN_READWRITE, kBusyTimeoutMs);
  registerPlayers(db, 3000);
  for (const auto deadline = Clock::now() + 20s; piecesOf(db) > kMostPieces && Clock::now() < deadline;) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_LE(piecesOf(db), kMostPieces);

  // The merged index finds what a scan finds.
  const auto found = ann.act("searchPlayer", {{"searchKey", "de vries 29"}})["result"];
  const auto scanned =
      db.execAndGet("SELECT count(*) FROM players WHERE lower(display_name) LIKE '%de vries 29%'").getInt64();
  EXPECT_GT(scanned, 1);
  EXPECT_EQ(std::ssize(found), scanned);
}

std::int64_t renamedOf(SQLite::Database& db) {
  return db.execAndGet("SELECT count(*) FROM renamed_players").getInt64();
}

std::vector<std::string> namesFound(Client& searcher, const std::string& key) {
  std::vector<std::string> names;
  const Json reply = searcher.exchange(actionOf("searchPlayer", {{"searchKey", key}}));
  for (const Json& player : reply.at("data").at("Results").at("result")) {
    names.push_back(player.at("TitleInfo").at("DisplayName"));
  }
  std::ranges::sort(names);
  return names;
}

// Names written go to an index of their own, which the server folds into that of every name once no request
// comes: a search finds each name as it now is, whichever index holds it, and none as it was.
TEST_F(NameIndex, FindsNamesAsTheyAreBeforeAndAfterTheyAreFolded) {
  SQLite::Database db(server->databaseFile().string(), SQLite::OPEN_READWRITE, kBusyTimeoutMs);
  registerPlayers(db, 300);
  const auto awaitFolded = [&] {
    for (const auto deadline = Clock::now() + 20s; renamedOf(db) > 0 && Clock::now() < deadline;) {
      std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(renamedOf(db), 0);
  };
  awaitFolded();
  // Renamed twice, renamed once, gone, and new, each among names that the whole index holds.
  db.exec("UPDATE players SET display_name = 'Wouter Quillmoor' WHERE id = 'N5'");
  db.exec("UPDATE players SET display_name = 'Wouter Quillmoor Jr' WHERE id = 'N5'");
  db.exec("UPDATE players SET display_name = 'Ayu Quillmoor' WHERE id = 'N7'");
  db.exec("DELETE FROM players WHERE id = 'N13'");
  Client bo(port(), "Bo Quillmoorland");
  const std::vector<std::string> quillmoor = {"Ayu Quillmoor", "Bo Quillmoorland", "Wouter Quillmoor Jr"};
  const auto check = [&] {
    EXPECT_EQ(namesFound(ann, "illmoo"), quillmoor);
    EXPECT_EQ(namesFound(ann, "ter lind 5"), std::vector<std::string>{});
    EXPECT_EQ(namesFound(ann, "yu lind 7"), std::vector<std::string>{"Ayu Lind 71"});
    EXPECT_EQ(namesFound(ann, "de vries 13"),
              (std::vector<std::string>{"Ines de Vries 138", "Marta de Vries 136", "Olof de Vries 137",
                                        "Pieter de Vries 139"}));
  };
  // Nor while requests keep coming.
  const auto renamed = renamedOf(db);
  ASSERT_GT(renamed, 0);
  for (const auto end = Clock::now() + 3s; Clock::now() < end;) {
    check();
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(renamedOf(db), renamed);
  awaitFolded();
  check();
  EXPECT_EQ(
      db.execAndGet("SELECT count(*) FROM player_names WHERE player_names MATCH '\"illmoo\"'").getInt64(), 3);
  // The whole index now tells every name as it is, and holds no name as it was.
  EXPECT_NO_THROW(db.exec("INSERT INTO player_names (player_names, rank) VALUES ('integrity-check', 1)"));
  EXPECT_EQ(
      db.execAndGet("SELECT count(*) FROM player_names WHERE player_names MATCH '\"ter lind 5\"'").getInt64(),
      0);
  EXPECT_EQ(
      db.execAndGet("SELECT count(*) FROM recent_names WHERE recent_names MATCH '\"illmoo\"'").getInt64(), 0);
}

// Names written while requests never pause are folded all the same, once they are so many that the
// searches would pay for reading them apart.
TEST_F(NameIndex, IsFoldedWhileRequestsComeOnceTheNamesWrittenAreMany) {
  SQLite::Database db(server->databaseFile().string(), SQLite::OPEN_READWRITE, kBusyTimeoutMs);
  // A request every 100 ms, so that the server never has the quiet second in which it folds names. Once
  // the caller's reading runs out, a request refused is a request all the same.
  Client caller(port(), "Cal", "127.0.0.5");
  std::jthread requests([&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      caller.exchange(actionOf("getMainscreen"));
      std::this_thread::sleep_for(100ms);
    }
  });
  registerPlayers(db, server::Database::kMostRenamed);
  for (const auto deadline = Clock::now() + 60s; renamedOf(db) > 0 && Clock::now() < deadline;) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(renamedOf(db), 0);
  EXPECT_EQ(namesFound(ann, "nes berg 1999"), std::vector<std::string>{"Ines Berg 19994"});
}

class NameMerging : public testing::Test {
 protected:
  static std::filesystem::path databaseIn(const Installation& installation) {
    std::filesystem::create_directories(installation.options().dataDirectory);
    return installation.options().dataDirectory / "server.db";
  }

  const Installation installation;
  const std::filesystem::path file = databaseIn(installation);
  server::Database db{file};
  SQLite::Database other{file.string(), SQLite::OPEN_READWRITE, kBusyTimeoutMs};
};

// So that no step keeps others waiting: it writes a few pages, however much there is to merge.
TEST_F(NameMerging, WritesAFewPagesAStep) {
  registerPlayers(other, 3000);
  const auto pieces = piecesOf(other);
  std::int64_t most = 0;
  int steps = 0;
  for (auto before = leavesOf(other); steps < 1000 && db.mergeNames(server::Database::NameIndex::Recent);
       ++steps) {
    const auto after = leavesOf(other);
    std::int64_t written = 0;
    for (const auto& [piece, leaves] : after) {
      written += std::max<std::int64_t>(0, leaves - before[piece]);
    }
    most = std::max(most, written);
    before = after;
  }
  // A step stops once past its pages, between two terms, on each level that it merges; no term of these
  // names has a list of a page.
  EXPECT_LE(most, server::Database::kNamePagesPerStep + 3);
  EXPECT_GT(steps, 3);
  EXPECT_LT(piecesOf(other), pieces / 3);
}

// The server's loop does the merging: it must not wait for another program that writes to the file.
TEST_F(NameMerging, GivesUpAtOnceWhileAnotherWrites) {
  registerPlayers(other, 100);
  other.exec("BEGIN IMMEDIATE");
  const auto start = Clock::now();
  try {
    db.mergeNames(server::Database::NameIndex::Recent);
    ADD_FAILURE() << "merged while another wrote";
  } catch (const SQLite::Exception& error) {
    EXPECT_EQ(error.getErrorCode() & 0xFF, SQLITE_BUSY);
  }
  EXPECT_LT(Clock::now() - start, 1s);
  other.exec("COMMIT");
  EXPECT_TRUE(db.mergeNames(server::Database::NameIndex::Recent));
}

}  // namespace
}  // namespace quillori::test
