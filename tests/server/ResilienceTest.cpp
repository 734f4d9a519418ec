/*
 * Puts the server through lost replies, repeated requests, restarts, stalled connections and
 * failures halfway, and checks that no work is done or charged twice. Many cases build a Message
 * once and send it again: its idempotency key travels with it, while each new call of `actionOf`
 * or `turnOf` draws a new key. Snapshots from `everythingStored()` show that a repeat changed
 * nothing, and `advance()` moves time past the point at which an answer is dropped. The cases at
 * the end run the server as a process of its own, to see its file limits and what survives its
 * restart.
 */
#include <deque>
#include <fstream>
#include <functional>
#include <utility>

#include <fmt/format.h>
#include <sys/resource.h>

#include "rules/RoomJson.hpp"
#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using rules::Room;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Resilience = ServerFixture;

TEST_F(Resilience, ARequestSentAgainAfterALostReplyIsCarriedOutOnce) {
  const Room room = deal("CATXQZV", "SHJKWBF");
  // The balances run on from 500, so the order of the rows matters: the power costs 25 (475), the
  // boost 100 (375), the turn that spends the boost nothing, each video adds 20 (395, 415), and
  // the chat message is free.
  const std::pair<Message, int> balanceAfter[] = {
      {actionOf("useSpecialPower", in(room, {{"idx", 1}})), 475},
      {actionOf("useSuperSwap"), 375},
      {turnOf(swapAway(room, {3}, true), "endTurnSuperSwap"), 375},
      {actionOf("addCoinsForCBVideoRewards"), 395},
      {actionOf("addCoinsForCBVideoRewards"), 415},
      {actionOf("sendChat", in(room, {{"chat", "hello"}})), 415}};
  for (const auto& [message, balance] : balanceAfter) {
    SCOPED_TRACE(message.body.substr(0, 60));
    ann.send(message);
    // The reply is waited for but not read: once it is there the work has been done, so the
    // snapshot on the next line is the state that the repeat must leave as it is.
    ASSERT_TRUE(ann.http().hasReplyWithin(10s));
    const auto carriedOut = everythingStored();
    restart();
    EXPECT_THAT(ann.exchange(message), holds(R"({"status": "OK", "data": {"Results": {"reason": null}}})"));
    EXPECT_TRUE(everythingStored() == carriedOut);
    EXPECT_EQ(ann.coins(), balance);
  }
}

TEST_F(Resilience, ALateCopyOfATurnGetsItsOwnAnswerAndPlaysNothing) {
  const Message annsPass = turnOf(pass(deal("CATXQZV", "SHJKWBF")));
  const Room first = ann.play(annsPass);
  const Room second = bob.play(turnOf(pass(first)));
  // The repeat must give the room as it stood after Ann's own pass, although Bob has moved since;
  // the fetch after it shows that the stored room is still Bob's.
  EXPECT_EQ(ann.play(annsPass), first);
  EXPECT_EQ(ann.fetch(first.id), second);
}

TEST_F(Resilience, WhatADeviceOwesIsAnsweredAlikeForDaysAndTheRepeatSaysSo) {
  options.settings.playerLimits.owedAnswersKept = 2;
  restart();
  const Message firstVideo = actionOf("addCoinsForCBVideoRewards");
  EXPECT_THAT(ann.exchange(firstVideo),
              holds(R"({"replayed": null, "data": {"Results": {"balance": {"Balance": 520}}}})"));
  // Two hours outlast the one hour for which an ordinary answer is kept, so a replay from here on
  // comes from the longer keeping of what a device is owed.
  advance(2h);
  // A copy of the ticket in the body is no other request: a re-send after a new sign-in carries the new one.
  Message renewed = firstVideo;
  // Only the body is replaced. Assigning the whole message would bring a new key with it, and the
  // server would see a new request.
  renewed.body = actionOf("addCoinsForCBVideoRewards", {{"xAuth", "a ticket of later"}}).body;
  for (const Message& again : {firstVideo, renewed}) {
    EXPECT_THAT(ann.exchange(again),
                holds(R"({"replayed": true, "data": {"Results": {"balance": {"Balance": 520}}}})"));
  }
  EXPECT_EQ(ann.coins(), 520);

  advance(24h * 29);
  // The ticket of a week ago has expired, and the device has signed in again.
  Client later(port(), "Ann");
  EXPECT_THAT(later.exchange(firstVideo), holds(R"({"replayed": true})"));
  // Debts of another kind, however many, leave it alone.
  for (int upload = 0; upload < 3; ++upload) {
    // Three uploads are more than the two answers kept here, so they would push the video's answer
    // out if the kinds were counted together.
    later.act("putAchiementsCounter", {{"achievement", {{"Achv_steal_word", upload}}}});
  }
  advance(2h);
  EXPECT_THAT(later.exchange(firstVideo), holds(R"({"replayed": true})"));
  // Only an owner's newest few of one kind are kept for days.
  later.act("addCoinsForCBVideoRewards");
  // The two newer videos bring the balance to 540 and 560 and fill both places. The first video's
  // answer is dropped, so its repeat counts as a new request and pays once more: 580.
  later.act("addCoinsForCBVideoRewards");
  advance(2h);
  EXPECT_THAT(later.exchange(firstVideo),
              holds(R"({"replayed": null, "data": {"Results": {"balance": {"Balance": 580}}}})"));
}

// A power's use waits in the device's journal until the player opens that power in that room again, which
// may be after a month and any number of uses elsewhere: it is answered alike until the room ends, online
// and against the computer, and then never charged again.
TEST_F(Resilience, APowersUseIsAnsweredAlikeUntilItsRoomEnds) {
  const Room online = deal("CATXQZV", "SHJKWBF");
  const Room other = deal("CATXQZV", "SHJKWBF");
  Room computer = deal("CATXQZV", "SHJKWBF");
  computer.id = "KPW-VX-OWED-BOT";
  computer.players[1].playerId = "A001";
  // `use` is built once, so each send of it carries the same key. `elsewhere` makes a new message
  // on each call, and `end` finishes the room to which `use` belongs.
  const struct {
    const char* mode;
    Message use;
    std::function<Message(int)> elsewhere;
    std::function<void()> end;
  } modes[] = {
      {"online", actionOf("useSpecialPower", in(online, {{"idx", 1}})),
       [&](int) {
         return actionOf("useSpecialPower", in(other, {{"idx", 1}}));
       },
       [&] {
         bob.act("resignGame", {{"room", {{"id", online.id}}}});
       }},
      {"against the computer", actionOf("useSpecialPower1", {{"idx", 1}, {"roomid", computer.id}}),
       [](int n) {
         return actionOf("useSpecialPower1", {{"idx", 1}, {"roomid", fmt::format("KPW-VX-{}-BOT", n)}});
       },
       [&] {
         ann.act("resignGame", {{"room", toJson(computer)}});
       }},
  };
  for (const auto& [mode, use, elsewhere, end] : modes) {
    SCOPED_TRACE(mode);
    // Both modes start from 5000, so that the use leaves 4975 in each, whatever the mode before it
    // has spent.
    sql("UPDATE players SET coins = 5000 WHERE display_name = 'Ann'");
    EXPECT_THAT(ann.exchange(use),
                holds(R"({"replayed": null, "data": {"Results": {"result": {"coin": 4975}}}})"));
    // Another phone of the account uses the power more often than any other debt's answers are kept.
    for (int n = 0; n <= options.settings.playerLimits.owedAnswersKept; ++n)
      ann.act(elsewhere(n));
    advance(24h * 40);
    // The tickets of then have expired, and the devices have signed in again.
    ann = Client(port(), "Ann");
    // Bob signs in again as well because the online mode ends its room through him. The lambdas
    // reach both clients by reference and so act through the new ones.
    bob = Client(port(), "Bob");
    // The balance is read just before the repeat, since the replayed answer still says 4975
    // whatever has been spent elsewhere; only an unchanged balance shows that nothing was charged.
    const int coins = ann.coins();
    EXPECT_THAT(ann.exchange(use),
                holds(R"({"replayed": true, "data": {"Results": {"result": {"coin": 4975}}}})"));
    EXPECT_EQ(ann.coins(), coins);

    // Once the room has ended nothing is kept for it, and nothing is charged.
    end();
    advance(2h);
    EXPECT_THAT(ann.exchange(use),
                holds(R"({"replayed": null, "data": {"Results": {"reason": "the match is over"}}})"));
    EXPECT_EQ(ann.coins(), coins);
  }
}

// What rooms keep is bounded: a player's newest few in each room, for the rooms in which they used powers
// last.
TEST_F(Resilience, ThePowersKeptForRoomsAreBounded) {
  options.settings.playerLimits.roomAnswersKept = 2;
  options.settings.playerLimits.answerRoomsKept = 2;
  restart();
  const auto useIn = [](int room) {
    return actionOf("useSpecialPower1", {{"idx", 1}, {"roomid", fmt::format("KPW-VX-{}-BOT", room)}});
  };
  // Goes two hours on first, or the hour for which any answer is kept would hide the bounds under
  // test. A use that is no longer kept is carried out anew by this question, so a false result
  // comes last for each player.
  const auto isKept = [&](Client& player, const Message& use) {
    advance(2h);
    // A fresh answer has no `replayed` member, and `value()` then gives false.
    return player.exchange(use).value("replayed", false);
  };
  const Message annsFirst = useIn(1);
  ann.act(annsFirst);
  ann.act(useIn(1));
  EXPECT_TRUE(isKept(ann, annsFirst));
  // With two answers kept in a room, the second and third uses stay and the first goes.
  ann.act(useIn(1));
  EXPECT_FALSE(isKept(ann, annsFirst)) << "the third use in the room";

  const Message bobsFirst = useIn(1);
  bob.act(bobsFirst);
  bob.act(useIn(2));
  // This replay must not count as a use of room 1. If it did, room 1 would be newer than room 2
  // and would outlast the use in room 3, and the check after that would fail.
  EXPECT_TRUE(isKept(bob, bobsFirst));
  bob.act(useIn(3));
  EXPECT_FALSE(isKept(bob, bobsFirst)) << "a use in a third room";
}

TEST_F(Resilience, AKeyServesOneRequestOfOneSenderAndARefusalDoesNotUseItUp) {
  const Message boost = actionOf("useSuperSwap");
  EXPECT_THAT(bob.act(boost), holds(R"({"result": {"isDec": true, "coin": 400}})"));

  Message otherBody = actionOf("addCoinsForCBVideoRewards");
  const Message gift = otherBody;
  // `gift` was copied before this line, so the two messages share a key and differ in their bodies
  // alone.
  otherBody.body = actionOf("addCoinsForCBVideoRewards", {{"again", true}}).body;
  EXPECT_THAT(bob.act(gift), holds(R"({"balance": {"Balance": 420}})"));
  Message otherAction = actionOf("addCoinsForCBVideoRewards");
  otherAction.idempotencyKey = boost.idempotencyKey;

  const struct {
    const char* what;
    // Held by reference because a Client owns its connection and cannot be copied.
    Client& sender;
    const Message& message;
  } reuses[] = {
      {"another sender", ann, boost}, {"another action", bob, otherAction}, {"another body", bob, otherBody}};
  for (const auto& [what, sender, message] : reuses) {
    SCOPED_TRACE(what);
    const auto before = everythingStored();
    EXPECT_THAT(sender.exchange(message), holds(R"({"code": 409, "errorCode": 1093, "data": null})"));
    EXPECT_TRUE(everythingStored() == before);
  }
  // Bob has 420 by now, but the answer still says 400: it is the stored one, and the refused
  // reuses of its key have not displaced it.
  EXPECT_THAT(bob.act(boost), holds(R"({"result": {"isDec": true, "coin": 400}})")) << "an identical re-send";

  const Message annsBoost = actionOf("useSuperSwap");
  // 90 coins do not cover the boost's 100, so it is refused and nothing is taken. The video makes
  // it 110, and the same message then succeeds and leaves 10. Had the refusal been kept under the
  // key, the repeat would have been refused again.
  sql("UPDATE players SET coins = 90 WHERE display_name = 'Ann'");
  EXPECT_THAT(ann.act(annsBoost), holds(R"({"result": {"isDec": false, "coin": 90}})"));
  ann.act("addCoinsForCBVideoRewards");
  EXPECT_THAT(ann.act(annsBoost), holds(R"({"result": {"isDec": true, "coin": 10}})"));
}

TEST_F(Resilience, AnAnswerIsKeptForAnHourAndThenNeverReplayed) {
  // A boost, which a device never owes for long.
  const Message boost = actionOf("useSuperSwap");
  EXPECT_THAT(ann.exchange(boost),
              holds(R"({"replayed": null, "data": {"Results": {"result": {"coin": 400}}}})"));
  advance(59min);
  EXPECT_THAT(ann.exchange(boost), holds(R"({"replayed": true})"));
  // The hour is up at exactly 60 minutes, counted from the first answer: the replay at 59 minutes
  // has not prolonged it.
  advance(1min);
  EXPECT_THAT(ann.exchange(boost), holds(R"({"replayed": null})"));
}

TEST_F(Resilience, TakesOnADatabaseOfTheFormerKind) {
  // Zoë signs in before the tables are cut back, so the searches below find her only if the
  // restart fills in the name columns for players already stored.
  const Client zoe(port(), "Zoë Ångström");
  const Room room = deal("CATXQZV", "SHJKWBF");
  const Message video = actionOf("addCoinsForCBVideoRewards");
  EXPECT_EQ(ann.act(video)["balance"]["Balance"], 520);
  // Without the searches by name, and with the answers kept under another key.
  sql("DROP TRIGGER recent_names_insert; DROP TRIGGER recent_names_update; DROP TRIGGER recent_names_delete; "
      "DROP TABLE recent_names; DROP TABLE renamed_players; DROP TABLE player_names; DROP INDEX "
      "players_by_name; ALTER TABLE players DROP COLUMN name_key; "
      "ALTER TABLE players DROP COLUMN name_half_lowered; DROP TABLE answers; "
      "CREATE TABLE answers (request_digest TEXT PRIMARY KEY, expires INTEGER NOT NULL, data TEXT NOT NULL); "
      "INSERT INTO answers VALUES ('0123', 9999999999, '{}')");
  // With boosts that belong to no match, and recovery codes and failures that count for the whole account.
  sql(fmt::format(
      "DROP TABLE boosts; CREATE TABLE boosts (player TEXT NOT NULL, boost TEXT NOT NULL, "
      "PRIMARY KEY (player, boost)) WITHOUT ROWID; INSERT INTO boosts VALUES ('{0}', 'swap'); "
      "DROP TABLE recovery_codes; CREATE TABLE recovery_codes (player TEXT PRIMARY KEY, "
      "digest TEXT NOT NULL, expires INTEGER NOT NULL, tries_left INTEGER NOT NULL) WITHOUT ROWID; "
      "DROP TABLE recovery_failures; "
      "CREATE TABLE recovery_failures (player TEXT NOT NULL, expires INTEGER NOT NULL); "
      "CREATE INDEX recovery_failures_by_player ON recovery_failures (player, expires)",
      ann.id));
  // Nor did they number the figures they answered, know the chat messages by their marks, or count the steps
  // of the schema.
  sql("DROP TRIGGER figures_order_update; ALTER TABLE players DROP COLUMN figures_order; DROP TABLE "
      "figures_run; DROP INDEX chats_by_mark; ALTER TABLE chats DROP COLUMN mark; "
      "PRAGMA user_version = 0");
  restart();
  const Json cleo = {{"username", "Cleo"}, {"email", "cleo@example.org"}, {"password", "asp-and-figs"}};
  Client visitor(port());
  visitor.signIn("/api/registerPlayFabUser", cleo);
  visitor.call("/api/sendAccountRecoveryEmail", {{"email", cleo["email"]}});
  EXPECT_EQ(visitor.exchange(
                callOf("/api/resetPassword",
                       {{"email", cleo["email"]}, {"code", "0"}, {"password", "new password"}}))["errorCode"],
            1020);
  // The key matches the start of the second word and differs in case, including a letter outside
  // ASCII, for which SQLite's built-in case folding does nothing.
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", "ÅNGS"}}),
              holds(Json{{"result", {{{"PlayFabId", zoe.id}}}}}));
  EXPECT_THAT(ann.act("searchPlayer", {{"searchKey", "zoË"}}),
              holds(Json{{"result", {{{"PlayFabId", zoe.id}}}}}));
  // The answer given before was dropped with its table, so the same message pays again, 520 to
  // 540. The repeat after it finds the new answer and stays at 540.
  EXPECT_EQ(ann.act(video)["balance"]["Balance"], 540) << "the answers of before are gone";
  EXPECT_EQ(ann.act(video)["balance"]["Balance"], 540);
  EXPECT_EQ(bob.fetch(room.id), room);
  // The boost held before is held still, for any match.
  EXPECT_THAT(ann.act("useSuperSwap"), holds(R"({"result": {"isDec": true, "coin": 540}})"));
  EXPECT_EQ(ann.play(turnOf(swapAway(room, {3}, true), "endTurnSuperSwap")).playerToMove, ann.id);
}

TEST_F(Resilience, AFailureHalfwayUndoesTheWholeRequest) {
  const Room room = deal("CATXQZV", "SHJKWBF");
  // RAISE(FAIL) stops the statement but leaves the transaction open with its earlier changes in
  // place. So the server itself has to roll back, and the 500 coins below show that it did.
  sql("CREATE TRIGGER full BEFORE UPDATE ON rooms BEGIN SELECT RAISE(FAIL, 'the disk is full'); END");
  EXPECT_THAT(ann.exchange(actionOf("useSpecialPower", in(room, {{"idx", 0}}))), holds(R"({"code": 500})"));
  EXPECT_EQ(ann.coins(), 500);
}

TEST_F(Resilience, ClientsThatStallHoldUpNobodyElse) {
  // A deque, because an HttpClient can be neither copied nor moved, and a deque adds at its end
  // without moving what it holds.
  std::deque<HttpClient> stalled;
  // The three stop at different stages: before any byte, within the request line, and one byte
  // short of the body that the head announces.
  for (const auto bytes :
       {"", "POST /api/getVer", "POST /api/getVersion HTTP/1.1\r\nContent-Length: 2\r\n\r\n{"}) {
    stalled.emplace_back(port()).sendBytes(bytes);
  }
  HttpClient deaf(port());
  for (int download = 0; download < 10; ++download) {
    deaf.send("GET", "/content/NL.db");
  }
  // Waits until the server has begun to answer the downloads, none of which is read, so that the
  // stall is there before the game is played.
  ASSERT_TRUE(deaf.hasReplyWithin(10s));

  const Room room = deal("CATXQZV", "SHJKWBF");
  EXPECT_EQ(ann.play(turnOf(submit(room, {0, 1, 2}))).lastWord.word, "CAT");
  // The last client still lacks one byte of its two. Its 200 shows that it was kept waiting and
  // not dropped.
  stalled.back().sendBytes("}");
  EXPECT_EQ(stalled.back().receive().status, 200);
}

TEST_F(Resilience, SpeaksEnoughHttpForAnyClient) {
  HttpClient careful(port());
  careful.sendBytes("POST /api/getVersion HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
  // The interim reply has no Content-Length, so `receive()` takes it with an empty body and leaves
  // the connection ready for the real one.
  EXPECT_EQ(careful.receive().status, 100);
  careful.sendBytes("{}");
  EXPECT_EQ(careful.receive().status, 200);
  careful.sendBytes("\x16\x03\x01 not HTTP\r\n\r\n");
  EXPECT_EQ(careful.receive().status, 400);
}

TEST_F(Resilience, StartingSaysWhatIsWrong) {
  auto second = options;
  second.port = port();
  EXPECT_THAT([&] { server::Server{second}; },
              ThrowsMessage<server::PortBusy>(HasSubstr(std::to_string(port()))));

  // Copied afresh, so that the busy port set above cannot be what stops this start.
  second = options;
  second.dataDirectory = server->databaseFile() / "below a file";
  EXPECT_THAT([&] { server::Server{second}; }, ThrowsMessage<server::StartError>(HasSubstr("below a file")));

  const auto file = options.dataDirectory / "settings.toml";
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // it is read. Each later write empties the file first.
  std::ofstream(file) << "[server]\nmaintenance = 'soon'\n";
  EXPECT_THAT([&] { server::readSettings(file); },
              ThrowsMessage<std::runtime_error>(HasSubstr("server.maintenance")));
  // A limit of nothing would shut everybody out.
  for (const auto& [table, entry] : {std::pair{"server.limits", "polls_per_ticket"},
                                     {"server.player_limits", "recovery_failures_per_day"},
                                     {"chat", "characters"}}) {
    std::ofstream(file) << fmt::format("[{}]\n{} = 0\n", table, entry);
    EXPECT_THAT(
        [&] { server::readSettings(file); },
        ThrowsMessage<std::runtime_error>(HasSubstr(fmt::format("{}.{} must be at least 1", table, entry))));
  }
}

/// The limit on open files that the process has now.
rlim_t softDescriptorLimitOf(pid_t process) {
  std::ifstream limits(fmt::format("/proc/{}/limits", process));
  for (std::string line; std::getline(limits, line);) {
    // The soft limit is the first number after the label, and `stoull` stops behind it: a line
    // with 1024 and then 4096 gives 1024.
    if (line.starts_with("Max open files"))
      return std::stoull(line.substr(std::string_view("Max open files").size()));
  }
  throw std::runtime_error("no limit on open files");
}

TEST(StartedServer, RaisesItsLimitOnOpenFilesToTheHardOne) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // A process without privileges may lower its hard limit but not raise it, so the test asks for
  // no more than its own.
  const rlim_t hard = std::min<rlim_t>(files.rlim_max, 4096);
  const Installation installation;
  const ServerProcess server(installation, hard, hard / 4);
  EXPECT_EQ(softDescriptorLimitOf(server.id()), hard);
}

TEST(StartedServer, KeepsFilesBackFromItsConnections) {
  const Installation installation;
  // Of 256 files, 64 are kept for the database, downloads and the like.
  const ServerProcess server(installation, 256);
  std::deque<HttpClient> held;
  for (int connection = 0; connection < 192; ++connection) {
    held.emplace_back(server.port(), fmt::format("127.0.1.{}", 1 + connection / 48));
  }
  held.back().send("GET", "/ping");
  // An answer on the last of the 192 shows that the server has taken it in and serves it, so the
  // next connection is the first beyond the limit.
  EXPECT_EQ(held.back().receive().body, "pong");
  HttpClient past(server.port(), "127.0.2.1");
  // No request has been sent: the server refuses the connection by itself.
  EXPECT_EQ(past.receive().status, 503);
}

TEST(KilledServer, HasEveryAnsweredRequestAfterItsRestart) {
  const Installation installation;
  std::optional<ServerProcess> server(installation);
  Client ann(server->port(), "Ann"), bob(server->port(), "Bob");
  const auto mover = [&](const Room& room) -> Client& { return room.playerToMove == ann.id ? ann : bob; };
  const auto killAndRestart = [&] {
    // `emplace` destroys the old process object before it makes the new one, so the two never
    // share the installation.
    server.emplace(installation);
    ann = ann.connectedTo(server->port());
    bob = bob.connectedTo(server->port());
  };
  CasualPlayer player = installation.casualPlayer();
  Room room = ann.challenge(bob);

  for (int round = 1; round <= 5; ++round) {
    ann.act("addCoinsForCBVideoRewards");
    room = mover(room).play(turnOf(player.turnIn(room)));
    killAndRestart();
    ASSERT_EQ(bob.fetch(room.id), room);
    // One video a round, so round 3 expects 560.
    ASSERT_EQ(ann.coins(), 500 + 20 * round);

    // Killed before, in or after this turn, the server must have played it once when it has been sent again.
    const Message turn = turnOf(player.turnIn(room));
    mover(room).send(turn);
    // The waits are 2, 8, 18, 32 and 50 ms, or less when a reply comes sooner. The result is
    // ignored on purpose: the kill is meant to fall at different moments of the turn.
    mover(room).http().hasReplyWithin(round * round * 2ms);
    killAndRestart();
    room = mover(room).play(turn);
    // Each round plays two turns, one answered before the kill and one sent again after it. A lost
    // turn or one played twice would break the sum.
    ASSERT_EQ(room.players[0].turnsTaken + room.players[1].turnsTaken, 2 * round);
  }
}

}  // namespace
}  // namespace quillori::test
