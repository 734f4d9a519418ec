#include <filesystem>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "server/Secrets.hpp"
#include "server/storage/Database.hpp"
#include "server/storage/Schema.hpp"

namespace quillori::test {
namespace {

namespace fs = std::filesystem;

/// The rows of a query, a line each, with bars between the columns.
std::string rowsOf(SQLite::Database& db, const std::string& sql) {
  SQLite::Statement query(db, sql);
  std::string rows;
  while (query.executeStep()) {
    for (int column = 0; column < query.getColumnCount(); ++column) {
      rows += (column > 0 ? "|" : "") + query.getColumn(column).getString();
    }
    rows += "\n";
  }
  return rows;
}

/// Opens the database as the server does, and closes it again.
void open(const fs::path& file) {
  const server::Database db(file);
}

/// What a database's tables are: their columns, indexes and triggers.
std::string shapeOf(const fs::path& file) {
  SQLite::Database db(file.string());
  return rowsOf(db, R"sql(
SELECT type, name, tbl_name,
       (SELECT group_concat(description, ', ') FROM (
          SELECT name || ' ' || type || ' ' || "notnull" || ' ' || ifnull(dflt_value, 'none') || ' ' || pk || ' ' ||
                 hidden AS description
          FROM pragma_table_xinfo(m.name) ORDER BY cid)),
       (SELECT "unique" || ' ' || partial FROM pragma_index_list(m.tbl_name) WHERE name = m.name),
       (SELECT group_concat(description, ', ') FROM (
          SELECT ifnull(name, '') || ' ' || desc || ' ' || coll AS description
          FROM pragma_index_xinfo(m.name) WHERE key ORDER BY seqno)),
       CASE type WHEN 'trigger' THEN sql END
FROM sqlite_schema AS m ORDER BY type, name
)sql");
}

class DatabaseUpgrade : public testing::Test {
 protected:
  ~DatabaseUpgrade() override { fs::remove_all(folder_); }

  fs::path fileNamed(const std::string& name) {
    fs::create_directories(folder_);
    return folder_ / name;
  }

  /// The shape of a database that took every step from the start.
  std::string newShape() {
    const fs::path file = fileNamed("new.db");
    if (!fs::exists(file)) open(file);
    return shapeOf(file);
  }

  /// A database as it stood before step `step` (counted from 1), holding `rows`, with the count `stamp`.
  fs::path before(int step, const std::string& rows, int stamp) {
    const fs::path file = fileNamed("before-" + std::to_string(step) + "-" + std::to_string(stamp) + ".db");
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // What is lost if the test's machine fails does not matter.
    db.exec("PRAGMA synchronous = OFF");
    SQLite::Transaction transaction(db);
    for (int taken = 0; taken + 1 < step; ++taken) {
      db.exec(server::schemaSteps()[taken].statements);
    }
    db.exec(kPlayers);
    db.exec(rows);
    db.exec("PRAGMA user_version = " + std::to_string(stamp));
    transaction.commit();
    return file;
  }

  /// The players that every old database holds, and what they read as in every later one.
  static constexpr const char* kPlayers = R"sql(
INSERT INTO social_users (id, name) VALUES ('S1', 'Eve'), ('S2', 'Max');
INSERT INTO players (id, display_name, social_id, coins, best_score, total_wins)
VALUES ('A1', 'Åsa Öberg', 'S1', 120, 40, 3), ('A2', 'Bo', NULL, 30, 40, 0), ('A3', 'Cy', NULL, 0, 70, 1);
)sql";
  static constexpr const char* kPlayersRead =
      "SELECT id, display_name, social_id, coins, best_score, total_wins FROM players ORDER BY id";
  static constexpr const char* kPlayersAsRead = "A1|Åsa Öberg|S1|120|40|3\nA2|Bo||30|40|0\nA3|Cy||0|70|1\n";

  const fs::path fixtures = QUILLORI_SERVER_FIXTURES;

 private:
  const fs::path folder_ = fs::temp_directory_path() / ("quillori-upgrade-" + server::randomHex(12));
};

// Each step takes the rows of the step before along, whether the database counted its steps or came from a
// version that did not (and then told by its form which steps it had).
TEST_F(DatabaseUpgrade, EveryStepKeepsWhatTheDatabaseHeld) {
  const struct {
    int step;
    const char* rows;  // as the step before keeps them
    const char* read;
    const char* asRead;
    const char* then = "";  // what is done before reading
  } cases[] = {
      // The answers kept under the former key serve no re-send.
      {2, "INSERT INTO answers VALUES ('0123', 9999999999, '{}')", "SELECT count(*) FROM answers", "0\n"},
      {3, "", "SELECT count(*) FROM recovery_failures", "0\n"},
      // The players who are there already are found by name.
      {4, "",
       R"(SELECT id, name_key FROM players WHERE rowid IN
          (SELECT rowid FROM player_names WHERE player_names MATCH '"öbe"'))",
       "A1|åsa öberg\n"},
      {5, "", "SELECT count(*), length(id) FROM identity", "1|32\n"},
      // A boost bought before belongs to no match.
      {6, "INSERT INTO boosts VALUES ('A1', 'swap')", "SELECT player, boost, room FROM boosts", "A1|swap|\n"},
      {7, "INSERT INTO recovery_codes VALUES ('A1', 'digest', 4102444800, 5)",
       "SELECT count(*) FROM recovery_codes", "0\n"},
      {8, "INSERT INTO recovery_failures VALUES ('A1', 4102444800)", "SELECT count(*) FROM recovery_failures",
       "0\n"},
      {9, "", "SELECT (SELECT count(*) FROM random_pool) + (SELECT count(*) FROM random_rooms)", "0\n"},
      {10, "", "SELECT id, has_account FROM social_users ORDER BY id", "S1|1\nS2|0\n"},
      {11, "INSERT INTO social_requests VALUES ('S2', 'S1', 'Play with me')",
       "SELECT receiver, sender, message, sender_name FROM social_requests", "S2|S1|Play with me|Eve\n"},
      // A room of before is listed from its record.
      {12, R"(INSERT INTO rooms VALUES ('R1', 'A1', 'A2', 'open', 1700000000, '{"roomid": "R1"}'))",
       "SELECT id, creator, invited, stage, last_move, record, listing IS NULL FROM rooms",
       "R1|A1|A2|open|1700000000|{\"roomid\": \"R1\"}|1\n"},
      // The players who are there already are ranked.
      {13, "", "SELECT board, prefix, players FROM rank_values WHERE shift = 0 ORDER BY board, prefix",
       "best_score|40|2\nbest_score|70|1\ntotal_wins|0|1\ntotal_wins|1|1\ntotal_wins|3|1\n"},
      {14, "", "SELECT count(*) FROM push_devices", "0\n"},
      {15, R"(INSERT INTO rooms VALUES ('R1', 'A1', 'A2', 'open', 1700000000, '{}', '{"id": "R1"}'))",
       "SELECT id, listing IS NULL FROM rooms", "R1|1\n", R"(UPDATE rooms SET record = '{"turn": 1}')"},
      // A match drawn before counts for no address.
      {16,
       "INSERT INTO rooms VALUES ('R1', 'A1', 'A2', 'open', 1700000000, '{}', NULL); "
       "INSERT INTO random_rooms VALUES ('R1', 'A2', 0, 'A2', 1700000000, 0)",
       "SELECT room, drawn, answered, waiting_on, since, address FROM random_rooms",
       "R1|A2|0|A2|1700000000|\n"},
      // The requests of before count as sent first.
      {17, "INSERT INTO social_requests VALUES ('S2', 'S1', 'Play with me', 'Eve')",
       "SELECT receiver, sender_name, sent FROM social_requests", "S2|Eve|0\n"},
      {18, "", "SELECT k, v FROM player_names_config WHERE k IN ('automerge', 'usermerge') ORDER BY k",
       "automerge|0\nusermerge|2\n"},
      // The matches kept once they had ended are forgotten.
      {19,
       "INSERT INTO rooms VALUES ('R1', 'A1', 'A2', 'over', 1700000000, '{}', NULL), "
       "('R2', 'A1', 'A3', 'open', 1700000000, '{}', NULL); "
       "INSERT INTO random_rooms VALUES ('R1', 'A2', 0, 'A2', 1700000000, 1, '127.0.0.1'), "
       "('R2', 'A3', 1, 'A1', 1700000000, 0, '127.0.0.2')",
       "SELECT room, drawn, answered, waiting_on, since, address FROM random_rooms",
       "R2|A3|1|A1|1700000000|127.0.0.2\n"},
      // The boosts held stay with their matches, as bought before any other.
      {20, "INSERT INTO boosts VALUES ('A1', 'swap', 'R1'), ('A1', 'charge', '')",
       "SELECT player, boost, room, bought FROM boosts ORDER BY boost", "A1|charge||0\nA1|swap|R1|0\n"},
      // The answers kept before are an hour's, as they were.
      {21, "INSERT INTO answers VALUES ('0123', 'print', 9999999999, '{}')",
       "SELECT key_digest, expires, owner FROM answers", "0123|9999999999|\n"},
      // The names that are there already stay in the index of every name, with none written since.
      {22, "",
       R"(SELECT id, (SELECT count(*) FROM renamed_players) FROM players WHERE rowid IN
          (SELECT rowid FROM player_names WHERE player_names MATCH '"öbe"'))",
       "A1|0\n"},
      // The power uses answered before keep their days, and belong to no room.
      {23, "INSERT INTO answers VALUES ('0123', 'print', 9999999999, '{}', 'A1 useSpecialPower')",
       "SELECT key_digest, expires, owner, room FROM answers", "0123|9999999999|A1 useSpecialPower|\n"},
      // The figures held before stand first in their order, and every change of them comes later.
      {24, "", "SELECT id, figures_order FROM players ORDER BY id", "A1|0\nA2|2\nA3|0\n",
       "UPDATE players SET premium = 1 WHERE id = 'A2'; UPDATE players SET ad_free = 1 WHERE id = 'A2'"},
      // The counts of figures stay; a change counts on from the count or from the run's beginning, the later.
      {25, "UPDATE players SET figures_order = 7 WHERE id = 'A1'",
       "SELECT id, figures_order FROM players ORDER BY id", "A1|8\nA2|6\nA3|0\n",
       "UPDATE figures_run SET base = 5; UPDATE players SET coins = coins WHERE id = 'A1'; "
       "UPDATE players SET coins = coins WHERE id = 'A2'"},
      // The messages of before have no mark.
      {26,
       "INSERT INTO rooms VALUES ('R1', 'A1', 'A2', 'open', 1700000000, '{}', NULL); "
       "INSERT INTO chats VALUES ('R1', 1700000000, 'A2', 'text', 0)",
       "SELECT room, time, receiver, text, fetched, mark FROM chats", "R1|1700000000|A2|text|0|\n"},
  };
  const std::string present = newShape();
  const auto steps = static_cast<int>(server::schemaSteps().size());
  ASSERT_EQ(std::ssize(cases), steps - 1) << "a step without its old database";
  for (const auto& each : cases) {
    for (const int stamp : {each.step - 1, 0}) {
      // A database that did not count its steps has taken none beyond the first few.
      if (stamp == 0 && each.step - 1 > server::kStepsBeforeNumbering) continue;
      SCOPED_TRACE("before step " + std::to_string(each.step) + ", counted " + std::to_string(stamp));
      const fs::path file = before(each.step, each.rows, stamp);
      open(file);
      SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
      db.exec(each.then);
      EXPECT_EQ(rowsOf(db, each.read), each.asRead);
      EXPECT_EQ(rowsOf(db, kPlayersRead), kPlayersAsRead);
      EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), steps);
      EXPECT_EQ(shapeOf(file), present);
    }
  }
}

TEST_F(DatabaseUpgrade, AFailingStepLeavesTheDatabaseAsItWas) {
  const fs::path file =
      before(12, R"(INSERT INTO rooms VALUES ('R1', 'A1', 'A2', 'open', 1700000000, '{}'))", 11);
  // Which makes the step of the ranks fail, after the rooms took theirs.
  SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec("CREATE TABLE rank_ties (board TEXT)");
  const std::string shape = shapeOf(file);
  EXPECT_THROW(open(file), SQLite::Exception);
  EXPECT_EQ(shapeOf(file), shape);
  SQLite::Database db(file.string());
  EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 11);
  EXPECT_EQ(rowsOf(db, "SELECT id, record FROM rooms"), "R1|{}\n");
  EXPECT_EQ(rowsOf(db, kPlayersRead), kPlayersAsRead);
}

TEST_F(DatabaseUpgrade, ADatabaseOfANewerVersionIsLeftAlone) {
  const fs::path file = fileNamed("newer.db");
  const auto newer = static_cast<int>(server::schemaSteps().size()) + 1;
  {
    open(file);
    SQLite::Database(file.string(), SQLite::OPEN_READWRITE)
        .exec("CREATE TABLE later (thing TEXT); PRAGMA user_version = " + std::to_string(newer));
  }
  const std::string shape = shapeOf(file);
  EXPECT_THROW(open(file), std::runtime_error);
  EXPECT_EQ(shapeOf(file), shape);
  EXPECT_EQ(SQLite::Database(file.string()).execAndGet("PRAGMA user_version").getInt(), newer);
}

// The database that the last version before the numbering made, whose contents EarlierDatabase reads.
TEST_F(DatabaseUpgrade, AnEarlierDatabaseTakesTheFormOfANewOne) {
  const fs::path file = fileNamed("earlier.db");
  fs::copy_file(fixtures / "earlier-server.db", file);
  open(file);
  EXPECT_EQ(shapeOf(file), newShape());
}

}  // namespace
}  // namespace quillori::test
