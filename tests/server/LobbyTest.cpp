#include <algorithm>
#include <map>
#include <set>

#include <SQLiteCpp/SQLiteCpp.h>

#include "lobby/LobbyRecord.hpp"
#include "server/Fixture.hpp"
#include "server/matches/RandomPool.hpp"
#include "server/storage/Schema.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using rules::Room;

using Lobby = ServerFixture;

Json named(const Room& room) {
  return {{"room", {{"id", room.id}}}};
}

TEST_F(Lobby, OfANewAccountHasEveryFieldThatTheGameReads) {
  const Json lobby = ann.act("getMainscreen");
  EXPECT_THAT(lobby, holds(R"({"isSuccess": true, "rooms": [], "completedRoom": [], "coin": 500,
      "MaxRoomLimit": 10, "isPremium": 0, "isAdFree": 0, "isBackgroundUnlock": 0, "isDoubler": 0, "isHundredRooms": 0,
      "statistic": {"totalGame": 0, "totalWin": 0, "bestGame": 0, "wordLongest": {"word": ""}},
      "playerInfo": {"TitleInfo": {"DisplayName": "Ann", "Created": "2017-08-09T14:25:30.000Z"}}})"));
  // The game's own reader finds each of them under the name it looks for, not just a fallback.
  const LobbyRecord record = readLobbyRecord(base::Field(lobby), ann.id);
  EXPECT_EQ(record.holdings.coins, 500);
  EXPECT_EQ(record.holdings.entitlements.matchLimit, 10);
  EXPECT_EQ(record.matchesPlayed, 0);
  EXPECT_EQ(record.matchesWon, 0);
  EXPECT_EQ(record.displayName, "Ann");
  EXPECT_EQ(record.joined, "2017-08-09T14:25:30.000Z");
  EXPECT_THAT(record.skipped, testing::IsEmpty());
}

TEST_F(Lobby, ListsAnInvitationOnceItIsTheInvitedPlayersTurn) {
  const Room room = ann.challenge(bob);
  EXPECT_EQ(ann.act("newGame", named(room))["result"], ann.act("getRoom", in(room)));
  EXPECT_THAT(ann.act("getMainscreen"), holds(R"({"rooms": [{"started": "Wed, 09 Aug 2017 14:25:30 GMT",
      "players": [{"invitation": 0, "bgIdx": 2}, {"invitation": 1, "DisplayName": "Bob"}]}]})"));
  EXPECT_THAT(bob.act("getMainscreen"), holds(R"({"rooms": []})"));

  ann.play(turnOf(pass(room)));
  EXPECT_THAT(bob.act("getMainscreen"), holds(R"({"rooms": [{"players": [{}, {"invitation": 1}]}]})"));
  bob.act("updateInvitation", in(room));
  bob.act("updateBgIdx", in(room, {{"bgIdx", 4}}));
  EXPECT_THAT(ann.act("getRoom", in(room)),
              holds(R"({"players": [{"bgIdx": 2}, {"invitation": 0, "bgIdx": 4}]})"));
  EXPECT_EQ(bob.act("getRoomLastmove", in(room)), "Wed, 09 Aug 2017 14:25:31 GMT");
}

TEST_F(Lobby, ADamagedRoomCostsThePlayerNoOtherRoom) {
  std::vector<Room> rooms;
  for (int count = 0; count < 3; ++count) {
    rooms.push_back(ann.challenge(bob));
    advance(1min);
  }
  sql("UPDATE rooms SET record = json_set(record, '$.lastAction.id', 9), "
      "listing = json_set(listing, '$.lastAction.id', 9) WHERE id = '" +
      rooms[0].id + "'");
  sql("UPDATE rooms SET record = json_set(record, '$.players[0].score', 'lots'), "
      "listing = json_set(listing, '$.players', 'none') WHERE id = '" +
      rooms[1].id + "'");
  const Json lobby = ann.act("getMainscreen");
  EXPECT_EQ(lobby["isSuccess"], true);
  std::vector<std::string> listed;
  for (const Json& room : lobby["rooms"]) {
    listed.push_back(room["id"]);
  }
  EXPECT_THAT(listed, testing::UnorderedElementsAre(rooms[0].id, rooms[2].id));
}

TEST_F(Lobby, KeepsACompletedRoomUntilItsResultWasSeen) {
  ann.act("updateIsFinishAnim", in(completeMatch(10, 20)));
  EXPECT_THAT(ann.act("getMainscreen"), holds(R"({"rooms": [], "completedRoom": [{"completed": 1}]})"));
  EXPECT_THAT(bob.act("getMainscreen"), holds(R"({"rooms": [{"completed": 1}], "completedRoom": []})"));
}

TEST_F(Lobby, ResigningAndDecliningEndAMatchWithoutPay) {
  ann.act("resignGame", named(ann.challenge(bob)));
  advance(1min);
  // Ann resigns while ahead: the match is still hers to lose.
  Room ahead = ann.challenge(bob);
  ahead.player(ann.id).score = 90;
  store(ahead);
  ahead = ann.play(turnOf(pass(ahead)));
  ann.act("resignGame", named(ahead));
  ann.act("resignGame", named(ahead));
  advance(1min);
  bob.act("rejectGame", named(ann.play(turnOf(pass(ann.challenge(bob))))));

  EXPECT_THAT(bob.act("getMainscreen"), holds(R"({"rooms": [], "coin": 500,
      "statistic": {"totalGame": 1, "totalWin": 1, "bestGame": 0},
      "completedRoom": [{"rejected": 1, "resigned": 0}, {"rejected": 0, "resigned": 1}]})"));
  EXPECT_THAT(ann.act("getStatistic"),
              holds(R"({"statistic": {"totalGame": 1, "totalWin": 0, "bestGame": 90}})"));
  const Room& resigned = ahead;
  EXPECT_THAT(bob.act(turnOf(pass(resigned))), holds(R"({"isSucces": false, "result": {"resigned": 1}})"));
}

TEST_F(Lobby, APokeWaitsSixHoursAfterAMoveOrAnotherPoke) {
  const Room room = ann.play(turnOf(pass(ann.challenge(bob))));
  const auto hours = [&] { return ann.act("getMainscreen")["rooms"][0]["players"][1]["lastPuff"]; };
  advance(6h);
  EXPECT_EQ(hours(), 5);
  EXPECT_EQ(ann.act("myPuff", in(room))["isSuccess"], false);
  advance(1h);
  EXPECT_EQ(bob.act("myPuff", in(room))["isSuccess"], false);
  EXPECT_EQ(ann.act("myPuff", in(room))["isSuccess"], true);
  advance(2h);
  EXPECT_EQ(hours(), 2);
}

TEST_F(Lobby, LimitsOpenGamesToTenOrAHundred) {
  const auto openGames = [&](int count) {
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
        ") INSERT OR IGNORE INTO rooms SELECT i, '" + ann.id + "', '" + bob.id +
        "', 'open', 0, '', NULL FROM n");
    return ann.act("isInvitable2", {{"PlayFabId", bob.id}});
  };
  EXPECT_THAT(openGames(9), holds(R"({"playerInvitable": 1, "opponentInvitable": 1})"));
  EXPECT_THAT(openGames(10), holds(R"({"playerInvitable": 2, "opponentInvitable": 2})"));
  EXPECT_EQ(ann.act("newRandomGame")["result"], false);
  ann.call("/store/purchase", {{"productIdentifier", "iap_vx_1_019"}, {"transactionId", "1"}});
  EXPECT_THAT(openGames(99), holds(R"({"playerInvitable": 1, "opponentInvitable": 2})"));
  const Json random = ann.act("newRandomGame", {{"bgIdx", 3}});
  EXPECT_THAT(random, holds(R"({"result": {"players": [{"bgIdx": 3}, {}]}})"));
  EXPECT_EQ(ann.act("isInvitable1")["playerInvitable"], 3);
  EXPECT_THAT(bob.act("RandomMatchPlayer"), holds(R"({"isSuccess": true, "playerData": null})"));
  // A player drawn at random is drawn again once that match has been answered, here by declining it.
  bob.act("rejectGame", {{"room", {{"id", random["result"]["id"]}}}});
  EXPECT_EQ(ann.act("RandomMatchPlayer")["playerData"]["UserInfo"]["PlayFabId"], bob.id);
}

/// Whom a number of random draws offer the player, each once.
std::set<std::string> drawnFor(Client& player, int draws = 20) {
  std::set<std::string> drawn;
  for (int count = 0; count < draws; ++count) {
    const Json found = player.act("RandomMatchPlayer");
    EXPECT_EQ(found["isSuccess"], true);
    if (found.contains("playerData")) drawn.insert(found["playerData"]["UserInfo"]["PlayFabId"]);
  }
  return drawn;
}

TEST_F(Lobby, ARandomDrawPassesOverPlayersWhoLeaveItsMatchesWaiting) {
  Client cleo(port(), "Cleo", "127.0.0.2");
  const Room drawn = ann.fetch(ann.act("newRandomGame")["result"]["id"]);
  Client& chosen = drawn.opponentOf(ann.id).playerId == bob.id ? bob : cleo;
  Client& other = &chosen == &bob ? cleo : bob;
  using testing::ElementsAre;
  // Until the drawn player has moved, nobody else draws them.
  EXPECT_THAT(drawnFor(other), ElementsAre(ann.id));
  const Room announced = ann.play(turnOf(pass(drawn)));
  EXPECT_THAT(drawnFor(other), ElementsAre(ann.id));
  const Room answered = chosen.play(turnOf(pass(announced)));
  EXPECT_THAT(drawnFor(other), testing::UnorderedElementsAre(ann.id, chosen.id));

  // A match that waits a day on their move takes them out of the pool, and signing in again brings them back
  // only once they have moved.
  const Room waiting = ann.play(turnOf(pass(answered)));
  advance(server::kRandomMoveWait + 1h);
  EXPECT_THAT(drawnFor(other), ElementsAre(ann.id));
  chosen.signIn("/api/loginWithCustomID",
                {{"deviceID", "device of " + drawn.opponentOf(ann.id).displayName}});
  EXPECT_THAT(drawnFor(other), ElementsAre(ann.id));
  chosen.play(turnOf(pass(waiting)));
  chosen.signIn("/api/loginWithCustomID",
                {{"deviceID", "device of " + drawn.opponentOf(ann.id).displayName}});
  EXPECT_THAT(drawnFor(other), testing::UnorderedElementsAre(ann.id, chosen.id));
  EXPECT_THAT(drawnFor(ann), testing::UnorderedElementsAre(bob.id, cleo.id));
}

/// How many rows the server keeps of random matches.
std::int64_t randomRoomsKept(const server::Server& server) {
  SQLite::Database database(server.databaseFile().string());
  return database.execAndGet("SELECT count(*) FROM random_rooms").getInt64();
}

TEST_F(Lobby, AMatchThatItsDrawerEndsPutsNobodyOutOfThePool) {
  // Three honest players behind one shared address, whose places the address's bound leaves them all.
  std::vector<Client> shared;
  for (const char* name : {"Cleo", "Dan", "Eli"}) {
    shared.emplace_back(port(), name, "127.0.3.1");
  }
  // Ann draws as the game does, makes her first move and resigns at once, match after match, until every
  // player of the pool has been drawn at least once.
  std::set<std::string> drawn;
  for (int draw = 0; draw < 40 && drawn.size() < 4; ++draw) {
    const Json found = ann.act("RandomMatchPlayer");
    ASSERT_TRUE(found.contains("playerData")) << "draw " << draw;
    const std::string id = found["playerData"]["UserInfo"]["PlayFabId"];
    drawn.insert(id);
    Client& opponent = id == bob.id ? bob : *std::ranges::find(shared, id, &Client::id);
    ann.act("resignGame", named(ann.play(turnOf(pass(ann.challenge(opponent))))));
    advance(1min);
  }
  ASSERT_EQ(drawn.size(), 4U);
  EXPECT_EQ(randomRoomsKept(*server), 0);
  Client fresh(port(), "Fay", "127.0.4.1");
  EXPECT_THAT(drawnFor(fresh, 40),
              testing::UnorderedElementsAre(ann.id, bob.id, shared[0].id, shared[1].id, shared[2].id));
}

TEST_F(Lobby, APlayerWhoLetADrawnMatchWaitADayLeavesThePoolWhenItEnds) {
  Client cleo(port(), "Cleo", "127.0.0.2");
  struct Case {
    std::chrono::seconds waited;
    bool isOffered;
  };
  for (const auto [waited, isOffered] : {Case{1h, true}, Case{server::kRandomMoveWait + 1h, false}}) {
    const Room drawn = ann.fetch(ann.act("newRandomGame")["result"]["id"]);
    const bool isBob = drawn.opponentOf(ann.id).playerId == bob.id;
    Client& chosen = isBob ? bob : cleo;
    Client& other = isBob ? cleo : bob;
    const Room waiting = ann.play(turnOf(pass(drawn)));
    advance(waited);
    ann.act("resignGame", named(waiting));
    const auto offered = drawnFor(other);
    EXPECT_EQ(offered.contains(chosen.id), isOffered) << "after " << waited.count() << " s";
    // Signing in again brings them back, since nothing waits on them any more.
    chosen.signIn("/api/loginWithCustomID",
                  {{"deviceID", std::string("device of ") + (isBob ? "Bob" : "Cleo")}});
    EXPECT_TRUE(drawnFor(other).contains(chosen.id)) << "after " << waited.count() << " s";
  }
  EXPECT_EQ(randomRoomsKept(*server), 0);
}

TEST_F(Lobby, ADatabaseForgetsTheMatchesThatHeldDrawnPlayersOutForAWeek) {
  // As an earlier version left it: Bob held out for a week by a match that Ann resigned before he moved.
  const Room resigned = ann.challenge(bob);
  ann.act("resignGame", named(resigned));
  sql(std::string("DROP TRIGGER recent_names_insert; DROP TRIGGER recent_names_update; "
                  "DROP TRIGGER recent_names_delete; DROP TABLE recent_names; DROP TABLE renamed_players; ") +
      server::kNameSearch +
      "DROP TABLE random_rooms; "
      "CREATE TABLE random_rooms (room TEXT PRIMARY KEY REFERENCES rooms, drawn TEXT NOT NULL REFERENCES "
      "players, answered INTEGER NOT NULL, waiting_on TEXT NOT NULL REFERENCES players, since INTEGER NOT "
      "NULL, ended INTEGER NOT NULL DEFAULT 0, address TEXT NOT NULL DEFAULT '') WITHOUT ROWID; "
      "INSERT INTO random_rooms VALUES ('" +
      resigned.id + "', '" + bob.id + "', 0, '" + bob.id + "', " + std::to_string(now()) +
      ", 1, '127.0.0.1'); "
      // Nor did it keep any answer for days, or for a room.
      "DROP INDEX answers_of_rooms; ALTER TABLE answers DROP COLUMN room; "
      "DROP INDEX answers_kept_long; ALTER TABLE answers DROP COLUMN owner; "
      // Nor did it number the figures it answered.
      "DROP TRIGGER figures_order_update; ALTER TABLE players DROP COLUMN figures_order; DROP TABLE "
      "figures_run; "
      // Nor did it know the chat messages by their marks.
      "DROP INDEX chats_by_mark; ALTER TABLE chats DROP COLUMN mark; "
      "PRAGMA user_version = 0");
  server.reset();
  restart();
  EXPECT_EQ(randomRoomsKept(*server), 0);
  EXPECT_EQ(ann.act("RandomMatchPlayer")["playerData"]["UserInfo"]["PlayFabId"], bob.id);
  // Random matches are kept up as before.
  advance(1min);
  ann.act("newRandomGame");
  EXPECT_EQ(randomRoomsKept(*server), 1);
}

TEST_F(Lobby, ABurstOfSignInsFromOneAddressTakesFewRandomMatches) {
  std::vector<Client> honest;
  for (int count = 1; count <= 20; ++count) {
    honest.emplace_back(port(), "Player " + std::to_string(count), "127.0.1." + std::to_string(count));
  }
  advance(1s);
  std::set<std::string> burst;
  for (int count = 0; count < 50; ++count) {
    burst.insert(Client(port(), "Idle " + std::to_string(count), "127.0.2.1").id);
  }
  int taken = 0;
  for (int count = 0; count < 10; ++count) {
    const Json room = honest[count].act("newRandomGame")["result"];
    ASSERT_TRUE(room.is_object()) << "draw " << count;
    taken += burst.contains(room["players"][1]["PlayFabId"]);
  }
  // The address keeps three places in the pool, and none of them is drawn again before moving.
  EXPECT_LE(taken, server::kPoolPlacesPerAddress);
}

TEST_F(Lobby, FreshAccountsFromOneAddressTakeFewRandomMatches) {
  // Ann draws, and before each draw the address signs in an account that has never been drawn, so that its
  // places in the pool are never those of an account that owes a first move.
  std::set<std::string> idle;
  int taken = 0;
  for (int count = 0; count < 8; ++count) {
    idle.insert(Client(port(), "Fresh " + std::to_string(count), "127.0.2.1").id);
    const Json room = ann.act("newRandomGame")["result"];
    taken += room.is_object() && idle.contains(room["players"][1]["PlayFabId"]);
  }
  EXPECT_LE(taken, server::kPoolPlacesPerAddress);
}

TEST_F(Lobby, APlayerWhomADrawOfferedIsPassedOverOnceChallengedUntilTheyMove) {
  Client cleo(port(), "Cleo", "127.0.0.2"), dan(port(), "Dan", "127.0.0.3");
  // A match with a player whom no draw offered, such as a friend, is no drawn match.
  cleo.challenge(dan);
  // As the game makes a random match: it draws, and then opens a match with whom the draw offered.
  std::map<std::string, Room> drawn;
  for (int draw = 0; draw < 3; ++draw) {
    const Json found = ann.act("RandomMatchPlayer");
    ASSERT_TRUE(found.contains("playerData")) << "draw " << draw;
    const std::string id = found["playerData"]["UserInfo"]["PlayFabId"];
    EXPECT_FALSE(drawn.contains(id)) << "offered again before moving";
    drawn[id] = ann.challenge(id == bob.id ? bob : id == cleo.id ? cleo : dan);
  }
  EXPECT_FALSE(ann.act("RandomMatchPlayer").contains("playerData"));
  ASSERT_TRUE(drawn.contains(bob.id));
  bob.play(turnOf(pass(ann.play(turnOf(pass(drawn[bob.id]))))));
  EXPECT_EQ(ann.act("RandomMatchPlayer")["playerData"]["UserInfo"]["PlayFabId"], bob.id);
}

TEST_F(Lobby, ARandomDrawIsServedByIndexes) {
  const SQLite::Database database(server->databaseFile().string());
  for (const std::string_view statement : server::pool::kAll) {
    SQLite::Statement plan(database, "EXPLAIN QUERY PLAN " + std::string(statement));
    while (plan.executeStep()) {
      const std::string step = plan.getColumn(3).getString();
      EXPECT_THAT(step, testing::Not(testing::StartsWith("SCAN"))) << statement;
    }
  }
}

TEST_F(Lobby, FindsPlayersAndKeepsFavourites) {
  const Client joanna(port(), "Joanna"), annabel(port(), "annabel");
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", "ANN"}}), holds(R"({"result":
      [{"TitleInfo": {"DisplayName": "annabel"}}, {"TitleInfo": {"DisplayName": "Joanna"}}]})"));
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", "%"}}), holds(R"({"result": []})"));
  const Client asa(port(), "Åsa");
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", " åsA "}}),
              holds(Json{{"result", {{{"PlayFabId", asa.id}}}}}));
  // Two letters are too few to look inside names; a name that begins with them is found.
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", "An"}}),
              holds(R"({"result": [{"TitleInfo": {"DisplayName": "annabel"}}]})"));
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", "\"o"}}), holds(R"({"result": []})"));

  sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
      "INSERT INTO players (id, display_name) SELECT 'R' || i, 'Rival ' || i FROM n");
  sql("UPDATE players SET display_name = 'The Rivals' WHERE id = 'R60'");
  const Json rivals = ann.act("searchPlayer", {{"searchKey", "ival"}})["result"];
  EXPECT_EQ(rivals.size(), 50);
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", "ALS"}}),
              holds(R"({"result": [{"PlayFabId": "R60", "TitleInfo": {"DisplayName": "The Rivals"}}]})"));

  for (const auto& id : {bob.id, joanna.id, bob.id}) {
    ann.act("addFavFriend", {{"PlayFabId", id}});
  }
  ann.act("remFavFriend", {{"PlayFabId", joanna.id}});
  EXPECT_THAT(ann.act("getFavFriend"), holds(R"([{"UserInfo": {"TitleInfo": {"DisplayName": "Bob"}},
      "statistic": {"wordLongest": {"word": ""}}}])"));
  EXPECT_EQ(bob.act("getFavFriend"), Json::array());
}

TEST_F(Lobby, ChatMessagesAreUnreadUntilFetched) {
  const Room room = ann.challenge(bob);
  EXPECT_EQ(ann.act("sendChat", in(room, {{"chat", "one"}}))["receiver"]["PlayFabId"], bob.id);
  ann.act("sendChat", in(room, {{"chat", "two"}}));
  bob.act("sendChat", in(room, {{"chat", "three"}}));
  // A turn made from a copy older than the messages must not lose their count.
  EXPECT_EQ(ann.play(turnOf(pass(room))).player(bob.id).unreadChats, 2);

  EXPECT_THAT(bob.act("resumeChatRoom", in(room)), holds(R"({"chats": [{}, {}, {"text": "three"}]})"));
  EXPECT_THAT(bob.act("getUnreadChat", in(room)), holds(R"([
      {"text": "one", "time": "Wed, 09 Aug 2017 14:25:30 GMT", "receiver": {"isUnread": 0}},
      {"text": "two", "time": "Wed, 09 Aug 2017 14:25:31 GMT", "receiver": {"isUnread": 0}}])"));
  EXPECT_EQ(bob.act("getUnreadChat", in(room)), Json::array());
  EXPECT_EQ(bob.act("getUnreadCount", in(room)), 0);
  EXPECT_EQ(ann.act("getUnreadCount", in(room)), 1);

  // Bob's other phone, which holds the first message, asks for what came after it.
  EXPECT_THAT(bob.act("getUnreadChat", in(room, {{"after", "Wed, 09 Aug 2017 14:25:30 GMT"}})),
              holds(R"([{"text": "two", "receiver": {"isUnread": 1}}])"));
  EXPECT_EQ(bob.act("getUnreadChat", in(room, {{"after", "Wed, 09 Aug 2017 14:25:31 GMT"}})), Json::array());
  EXPECT_EQ(bob.exchange(actionOf("getUnreadChat", in(room, {{"after", "soon"}})))["errorCode"], 1000);
}

// A phone sends a message again under its mark, without its key or once the answer kept for the key has gone:
// it is the message stored, told once. The mark is the writer's: the other player's message under it is new.
TEST_F(Lobby, AChatMessageIsStoredOnceForItsWritersMark) {
  const Room room = ann.challenge(bob);
  const Json first = ann.act("sendChat", in(room, {{"chat", "one"}, {"mark", "m1"}}));
  EXPECT_EQ(ann.act("sendChat", in(room, {{"chat", "one"}, {"mark", "m1"}})), first);
  EXPECT_THAT(bob.act("sendChat", in(room, {{"chat", "two"}, {"mark", "m1"}})),
              holds(Json{{"text", "two"}, {"receiver", {{"PlayFabId", ann.id}}}}));
  EXPECT_THAT(bob.act("resumeChatRoom", in(room)), holds(R"({"chats": [{"text": "one"}, {"text": "two"}]})"));
  EXPECT_EQ(bob.act("getUnreadCount", in(room)), 1);
}

TEST_F(Lobby, LeaderboardsComeInPagesWithTheCallersOwnPlace) {
  sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
      "INSERT INTO players (id, best_score, total_wins) SELECT i, i, 151 - i FROM n");
  completeMatch(40, 0);
  EXPECT_THAT(ann.act("getLeaderboard1", {{"searchStartPos", 109}, {"SearchMaxResultsCount", 3}}), holds(R"({
      "me": {"Position": 110, "DisplayName": "Ann", "StatValue": 40}, "leaderboard": [
      {"playerData": {"Position": 109, "StatValue": 41}}, {"playerData": {"Position": 110, "DisplayName": "Ann"}},
      {"playerData": {"Position": 111, "PlayFabId": "40"}}]})"));
  const Json wins = bob.act("getLeaderboard3", {{"searchStartPos", 0}, {"SearchMaxResultsCount", 100}});
  EXPECT_EQ(wins["leaderboard"].size(), 100U);
  EXPECT_EQ(wins["leaderboard"][0]["playerData"]["PlayFabId"], "1");
  EXPECT_THAT(bob.act("getLeaderboard3", {{"searchStartPos", 200}}),
              holds(R"({"leaderboard": [], "me": {"Position": 151}})"));
}

}  // namespace
}  // namespace quillori::test
