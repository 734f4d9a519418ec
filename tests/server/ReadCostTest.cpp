#include <mutex>
#include <regex>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;

// A read costs what its answer holds, whatever the population: each statement that it prepares goes along an
// index, with no scan of a whole table and no sort of its rows in a temporary B-tree.
class ReadCost : public ServerFixture {
 protected:
  ReadCost() {
    options.onNewStatement = [this](const std::string& sql) {
      const std::scoped_lock lock(mutex_);
      prepared_.push_back(sql);
    };
    restart();
    // The first tick clears what has expired, once, at a moment of its own: waited out here, its statements
    // are prepared already and fall in no read's measure.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!hasPrepared("DELETE FROM answers WHERE expires") && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(10ms);
    }
  }

  // The server prepares statements on its own thread until it stops, which must come before the list goes.
  ~ReadCost() override { server.reset(); }

  bool hasPrepared(std::string_view piece) {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(prepared_, [&](const std::string& sql) { return sql.starts_with(piece); });
  }

  /// What the plans of the statements that `read` prepared do that costs as much as a table holds.
  std::vector<std::string> dearStepsOf(const std::function<void()>& read) {
    {
      const std::scoped_lock lock(mutex_);
      prepared_.clear();
    }
    read();
    const std::scoped_lock lock(mutex_);
    EXPECT_FALSE(prepared_.empty());
    SQLite::Database db(server->databaseFile().string(), SQLite::OPEN_READONLY);
    std::vector<std::string> tables;
    SQLite::Statement names(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    while (names.executeStep()) {
      tables.push_back(names.getColumn(0).getString());
    }
    // A scan walks a whole table or index, unless a LIMIT stops it after what the answer holds.
    const std::regex scan("^SCAN (\\w+)( USING .*)?$");
    const std::regex lower(">=?\\?"), upper("<=?\\?");
    std::vector<std::string> dear;
    for (const std::string& sql : prepared_) {
      if (sql.starts_with("BEGIN") || sql.starts_with("COMMIT")) continue;
      SQLite::Statement plan(db, "EXPLAIN QUERY PLAN " + sql);
      while (plan.executeStep()) {
        const std::string step = plan.getColumn(3).getString();
        std::smatch table;
        const bool scansTable = std::regex_match(step, table, scan) &&
                                std::ranges::count(tables, table[1]) > 0 &&
                                sql.find("LIMIT") == std::string::npos;
        // A range open at one end takes every row beyond its bound, as a count would.
        const bool isOpenRange = step.starts_with("SEARCH") && sql.find("LIMIT") == std::string::npos &&
                                 std::regex_search(step, lower) != std::regex_search(step, upper);
        if (scansTable || isOpenRange || step.find("TEMP B-TREE") != std::string::npos) {
          dear.push_back(step + " in " + sql);
        }
      }
    }
    return dear;
  }

  Json joinNetwork(const std::string& name) {
    return ann.call("/social/login", {{"name", name}, {"password", "sociable"}});
  }

  Json graph(const Json& user, std::string_view edge, std::string_view query = "") {
    return Json::parse(
        ann.http()
            .get(fmt::format("/v2.10/me/{}?access_token={}{}", edge, user.value("accessToken", ""), query))
            .body);
  }

  /// What a plain count makes of the caller's rank: those ahead, and of the equals those of older accounts.
  std::int64_t plainRank(const std::string& column, const std::string& player) {
    SQLite::Database db(server->databaseFile().string(), SQLite::OPEN_READONLY);
    SQLite::Statement count(
        db, fmt::format("SELECT (SELECT count(*) FROM players WHERE {0} > me.{0} OR "
                        "({0} = me.{0} AND rowid < me.rowid)) FROM players AS me WHERE id = ?",
                        column));
    count.bind(1, player);
    count.executeStep();
    return count.getColumn(0).getInt64();
  }

  /// The player at a position, by a plain sort of them all.
  std::string plainPlayerAt(const std::string& column, std::int64_t position) {
    SQLite::Database db(server->databaseFile().string(), SQLite::OPEN_READONLY);
    SQLite::Statement at(
        db, fmt::format("SELECT id FROM players ORDER BY {} DESC, rowid LIMIT 1 OFFSET ?", column));
    at.bind(1, position);
    return at.executeStep() ? at.getColumn(0).getString() : "";
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> prepared_;
};

TEST_F(ReadCost, TheFriendsEdgesGoAlongTheirIndexes) {
  const Json annie = joinNetwork("Annie");
  joinNetwork("Otto");
  for (const auto name : {"Dora", "Bea", "Cid"}) {
    Client(port()).call("/api/loginWithFacebook", joinNetwork(name));
  }
  const Json otto = joinNetwork("Otto");
  ann.call("/social/invite",
           {{"accessToken", annie["accessToken"]}, {"to", {otto["id"]}}, {"message", "Come"}});

  for (const char* edge : {"friends", "invitable_friends", "apprequests"}) {
    EXPECT_THAT(dearStepsOf([&] {
                  const Json page = graph(otto, edge, "&limit=1");
                  EXPECT_EQ(page["data"].size(), 1U) << edge;
                  graph(otto, edge, "&limit=1&offset=1&after=" + page["data"][0].value("id", ""));
                }),
                testing::IsEmpty())
        << edge;
  }
  // Who plays is a kept flag, so the edge is right also as an identity is linked later.
  EXPECT_THAT(graph(otto, "friends"),
              holds(R"({"data": [{"name": "Bea"}, {"name": "Cid"}, {"name": "Dora"}]})"));
  ann.call("/api/linkPFPlayertoFacebookAccount", annie);
  EXPECT_THAT(graph(otto, "friends"),
              holds(R"({"data": [{"name": "Annie"}, {"name": "Bea"}, {"name": "Cid"}, {"name": "Dora"}]})"));
  EXPECT_THAT(graph(otto, "apprequests"),
              holds(R"({"data": [{"from": {"name": "Annie"}, "message": "Come"}]})"));
}

TEST_F(ReadCost, TheLeaderboardsAndTheLobbyGoAlongTheirIndexes) {
  ann.act("updateIsFinishAnim", in(completeMatch(40, 10)));
  const rules::Room open = ann.challenge(bob);
  for (const char* board : {"getLeaderboard1", "getLeaderboard3"}) {
    EXPECT_THAT(dearStepsOf([&] {
                  ann.act(board, {{"searchStartPos", 0}, {"SearchMaxResultsCount", 100}});
                  ann.act(board, {{"searchStartPos", 1}, {"SearchMaxResultsCount", 1}});
                }),
                testing::IsEmpty())
        << board;
  }
  Json lobby;
  EXPECT_THAT(dearStepsOf([&] { lobby = ann.act("getMainscreen"); }), testing::IsEmpty());
  EXPECT_THAT(lobby, holds(R"({"rooms": [{"players": [{"card": null}, {"card": null}], "cards": null}],
      "completedRoom": [{"completed": 1, "cards": null}]})"));
  EXPECT_EQ(lobby["rooms"][0]["id"], open.id);
}

TEST_F(ReadCost, RanksAndPagesAreThoseOfAPlainCountTiesIncluded) {
  // Players in blocks of rowids near and far, and values near and far, so that every level of the kept counts
  // has more than one block.
  sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
      "INSERT INTO players (rowid, id, best_score, total_wins) "
      "SELECT 10 + i * (CASE WHEN i % 97 = 0 THEN 100003 ELSE 1 END), 'P' || i, "
      "(i * 7) % 5 + (CASE WHEN i % 501 = 0 THEN 1 << 26 WHEN i % 301 = 0 THEN 70000 ELSE 0 END), "
      "(i * 13) % 3 FROM n");
  sql("INSERT INTO players (rowid, id, best_score) VALUES (1 << 33, 'Far', 3)");
  Client cid(port(), "Cid");  // An account younger than all of them, with the highest rowid.
  sql("DELETE FROM players WHERE id IN ('P4', 'P194', 'P1002')");

  for (const std::int64_t value : {0LL, 1LL, 3LL, 4LL, 64LL, 70000LL, 1LL << 26, 1LL << 30}) {
    sql(fmt::format("UPDATE players SET best_score = {0}, total_wins = {0} WHERE id IN ('{1}', '{2}')", value,
                    ann.id, cid.id));
    for (const auto& [board, column] :
         {std::pair("getLeaderboard1", "best_score"), std::pair("getLeaderboard3", "total_wins")}) {
      for (Client* player : {&ann, &cid}) {
        EXPECT_EQ(player->act(board)["me"]["Position"], plainRank(column, player->id))
            << board << " " << player->id << " at " << value;
      }
    }
  }
  for (const auto& [board, column] :
       {std::pair("getLeaderboard1", "best_score"), std::pair("getLeaderboard3", "total_wins")}) {
    for (const std::int64_t position : {0, 1, 2, 63, 64, 65, 1000, 1037, 4095, 4096, 4999, 5000}) {
      const Json page = ann.act(board, {{"searchStartPos", position}, {"SearchMaxResultsCount", 3}});
      for (std::size_t entry = 0; entry < 3; ++entry) {
        const auto expected = plainPlayerAt(column, position + static_cast<std::int64_t>(entry));
        if (expected.empty()) {
          EXPECT_EQ(page["leaderboard"].size(), entry) << board << " at " << position;
          break;
        }
        EXPECT_EQ(page["leaderboard"][entry]["playerData"]["PlayFabId"], expected)
            << board << " at " << position;
        EXPECT_EQ(page["leaderboard"][entry]["playerData"]["Position"],
                  position + static_cast<std::int64_t>(entry));
      }
    }
  }
}

}  // namespace
}  // namespace quillori::test
