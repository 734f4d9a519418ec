/*
 * Sets up a server test and lets it reach past the server's API into the stored data. The fixture
 * builds the server from options whose clock reads the test's own time, then connects two clients
 * to its port. The SQL helpers each open their own connection to the server's database file, so
 * they work while the server runs. Games are arranged by creating a real room through the clients,
 * rewriting its record in the database and playing on from there. The matchers compare JSON
 * replies in part, so a test names just the members it cares about.
 */
#include "server/Fixture.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "rules/RoomJson.hpp"

namespace quillori::test {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// Without the create flag, a missing file throws instead of yielding an empty database.
SQLite::Database open(const server::Server& server) {
  return {server.databaseFile().string(), SQLite::OPEN_READWRITE, kBusyTimeoutMs};
}

bool includes(const Json& actual, const Json& expected) {
  // Passing itself as the predicate makes list elements partial too: [{"a": 1}] is held by [{"a":
  // 1, "b": 2}], but not by a list of two.
  if (expected.is_array()) return actual.is_array() && std::ranges::equal(actual, expected, includes);
  if (!expected.is_object()) return actual == expected;
  for (const auto& [name, value] : expected.items()) {
    // A missing member is read as null, so an expected null accepts both an absent member and a
    // null one.
    if (!includes(actual.contains(name) ? actual[name] : Json(), value)) return false;
  }
  // An expected {} still demands an object.
  return actual.is_object();
}

struct Holds {
  using is_gtest_matcher = void;

  bool MatchAndExplain(const Json& actual, std::ostream*) const { return includes(actual, expected); }
  void DescribeTo(std::ostream* out) const { *out << "holds " << expected; }
  void DescribeNegationTo(std::ostream* out) const { *out << "does not hold " << expected; }

  Json expected;
};

}  // namespace

ServerFixture::ServerFixture()
    : options(optionsWithClock()), server(options), ann(port(), "Ann"), bob(port(), "Bob") {}

server::Options ServerFixture::optionsWithClock() {
  server::Options chosen = installation.options();
  chosen.clock = [this] { return std::chrono::system_clock::from_time_t(now_); };
  return chosen;
}

void ServerFixture::restart() {
  // The old server is destroyed before the new one is constructed, and the port may differ
  // afterwards, so both clients are connected anew.
  server.emplace(options);
  ann = ann.connectedTo(port());
  bob = bob.connectedTo(port());
}

void ServerFixture::sql(const std::string& statements) {
  open(*server).exec(statements);
}

std::string ServerFixture::everythingStored() {
  const auto database = open(*server);
  std::string text;
  // The indexes of names are made from the players, and the server merges and folds them whenever it has
  // time; each start of the services begins the order of figures further on.
  SQLite::Statement tables(database,
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT GLOB "
                           "'player_names*' AND name NOT GLOB 'recent_names*' AND name != 'renamed_players' "
                           "AND name != 'figures_run'");
  while (tables.executeStep()) {
    SQLite::Statement rows(database, "SELECT * FROM " + tables.getColumn(0).getString());
    while (rows.executeStep()) {
      for (int column = 0; column < rows.getColumnCount(); ++column) {
        text += rows.getColumn(column).getString() + '|';
      }
    }
  }
  return text;
}

void ServerFixture::store(const rules::Room& room) {
  const auto database = open(*server);
  SQLite::Statement update(database, "UPDATE rooms SET record = ? WHERE id = ?");
  update.bind(1, rules::roomToText(room));
  update.bind(2, room.id);
  update.exec();
}

rules::Room ServerFixture::deal(std::string_view anns, std::string_view bobs, std::string_view deck) {
  rules::Room room = ann.challenge(bob);
  room.cards.clear();
  const auto signs = std::string(anns).append(bobs).append(deck);
  for (const char sign : signs) {
    const int index = static_cast<int>(room.cards.size());
    const auto letter = sign == '?' ? std::string(rules::kWildLetter) : std::string(1, sign);
    const bool isDealt = index < 2 * rules::kColumns;
    room.cards.push_back(
        {index, letter, *rules::pointsOf(room.language, letter), isDealt, true, sign == '?'});
    // With seven columns, index 9 is the second player's third card. Each hand must therefore be
    // exactly seven signs, or letters slide into the wrong row.
    if (isDealt) room.players[index / rules::kColumns].row[index % rules::kColumns] = {room.cards.back()};
  }
  store(room);
  return room;
}

rules::Room ServerFixture::completeMatch(int annsScore, int bobsScore) {
  // The empty deck leaves nothing to draw.
  rules::Room room = deal("BBBBBBB", "CCCCCCC", "");
  room.player(ann.id).score = annsScore;
  room.player(bob.id).score = bobsScore;
  store(room);
  return bob.play(turnOf(finish(ann.play(turnOf(finish(room))))));
}

Json in(const rules::Room& room, Json params) {
  params["roomid"] = room.id;
  return params;
}

testing::Matcher<const Json&> holds(const Json& expected) {
  return Holds{expected};
}

testing::Matcher<const Json&> holds(const char* expected) {
  return holds(Json::parse(expected));
}

}  // namespace quillori::test
