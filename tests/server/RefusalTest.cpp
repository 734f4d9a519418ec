/*
 * Sends a running server requests that it must turn down: from callers without the right,
 * malformed, too frequent, or carrying a room that was altered on the client's side. The central
 * check, expectRefused, looks at the answer and also compares all stored state before and after,
 * so a refusal that half applied its request fails too. The tests build turns and expected answers
 * from a local room that has to match the stored one: accepted moves replace it with the server's
 * answer, and direct edits are written back with store. Time limits are crossed with advance, and
 * changed options need a restart before they count.
 */
#include <fmt/core.h>

#include "rules/RoomJson.hpp"
#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using rules::Room;
using rules::TurnRequest;

// GoogleTest constructs the fixture anew for every test, so each one begins with its own freshly
// dealt room and no test sees what another has stored.
class Refusal : public ServerFixture {
 protected:
  // Takes the snapshot before sending, so whatever the request writes shows up as a difference.
  // The message must therefore be complete when passed in: any call needed to prepare it has to
  // happen earlier, as the relay join does in the first test.
  void expectRefused(Client& sender, const Message& message, const Json& reply) {
    const auto before = everythingStored();
    EXPECT_THAT(sender.connectedTo(port()).exchange(message), holds(reply));
    // Compared inside EXPECT_TRUE rather than EXPECT_EQ, so a failure prints the short note and
    // not two full copies of the stored state.
    EXPECT_TRUE(everythingStored() == before) << "the state has changed";
  }

  // The reply to a request that fails as a whole: a code, and null where the data would be.
  static Json error(int code) { return {{"errorCode", code}, {"data", nullptr}}; }
  // The reply to a cloud action that ran and said no: the refusal sits under data.Results, without
  // an error code. The text must be valid JSON, since the parse throws otherwise.
  static Json results(const char* text) { return {{"data", {{"Results", Json::parse(text)}}}}; }

  // Ann's seven cards, then Bob's; the question mark is a wild card. Ann is to move, which is what
  // makes Bob's turns below out of turn.
  Room room = deal("CAT?QZV", "SHJKWBF");
};

TEST_F(Refusal, OfCallersWithoutTheRight) {
  Client nobody(port()), forger(port()), eve(port(), "Eve"), late(port(), "Late");
  forger.ticket = "0123456789ABCDEF";
  // Late's ticket ends this second: refused already, but not yet old enough for the server's sweep of
  // expired records, which may run at any moment.
  sql(fmt::format("UPDATE tickets SET expires = {} WHERE player = '{}'; UPDATE players SET coins = 24", now(),
                  late.id));
  // Ann's own membership in the relay room, obtained before any snapshot. Eve presents it later
  // and gets 1081 instead of the 1080 for joining, so a genuine member value does not help another
  // player.
  const auto member = ann.call("/relay/join", in(room))["member"];
  // Names the room by its id alone, for actions that need no full room.
  const auto wish = Json{{"room", {{"id", room.id}}}};

  // The senders are held by reference, so the clients above must outlive the table. The first row
  // puts Ann's real ticket among the parameters of a client that has none: it must not count
  // there. The last rows rely on the 24 coins that the update above gave to all players, too few
  // for a power or a boost.
  const struct {
    const char* what;
    Client& sender;
    Message message;
    Json reply;
  } cases[] = {
      {"no ticket", nobody, actionOf("useSuperSwap", {{"xAuth", ann.ticket}}), error(1074)},
      {"a made-up ticket", forger, callOf("/push/poll"), error(1074)},
      {"an expired ticket", late, actionOf("addCoinsForFollowTwitter"), error(1074)},
      {"a stranger reads",
       eve,
       actionOf("getRoom", in(room)),
       {{"code", 200}, {"data", {{"Results", nullptr}}}}},
      {"a stranger asks for the last move", eve, actionOf("getRoomLastmove", in(room)), results("0")},
      {"a stranger plays", eve, turnOf(submit(room, {0, 1, 2})),
       results(R"({"isSucces": false, "result": {}})")},
      {"a stranger resigns", eve, actionOf("resignGame", wish), results(R"({"isSucces": false})")},
      {"a stranger takes the room's id", eve, actionOf("newGame", wish), error(1000)},
      {"a stranger accepts", eve, actionOf("updateInvitation", in(room, {{"PlayFabId", bob.id}})),
       error(1080)},
      {"a stranger uses a power", eve, actionOf("useSpecialPower", in(room, {{"idx", 1}})), error(1080)},
      {"a stranger chats", eve, actionOf("sendChat", in(room, {{"chat", "hi"}})), error(1080)},
      {"a stranger reads the chat", eve, actionOf("resumeChatRoom", in(room)), error(1080)},
      {"a stranger joins the relay room", eve, callOf("/relay/join", in(room)), error(1080)},
      {"a stranger polls as a member", eve, callOf("/relay/poll", in(room, {{"member", member}})),
       error(1081)},
      {"a move out of turn", bob, turnOf(pass(room)), results(R"({"isSucces": false, "result": {}})")},
      {"a power out of turn", bob, actionOf("useSpecialPower", in(room, {{"idx", 0}})),
       results(R"({"result": null})")},
      // A wild card that cannot be called is answered as such, and costs nothing.
      {"a call out of turn", bob, actionOf("useSpecialPower", in(room, {{"idx", 3}})),
       results(
           R"({"reason": "it is the other player's turn", "result": {"isDec": true, "coin": 24, "isLeft": 1}})")},
      {"the creator declines", ann, actionOf("rejectGame", wish), results(R"({"isSucces": false})")},
      {"a reward before the end", ann, actionOf("updateIsFinishAnim", in(room)),
       results(R"({"isSucces": 0})")},
      {"too few coins for a power", ann, actionOf("useSpecialPower", in(room, {{"idx", 1}})),
       results(R"({"result": {"isDec": false, "coin": 24, "isLeft": 1}})")},
      {"too few coins for a boost", ann, actionOf("useSuperCharge"),
       results(R"({"result": {"isSuccess": true, "isDec": false, "coin": 24}})")}};
  // As no row may change the state, the rows do not depend on their order; the trace names the one
  // that failed.
  for (const auto& [what, sender, message, reply] : cases) {
    SCOPED_TRACE(what);
    expectRefused(sender, message, reply);
  }
}

TEST_F(Refusal, OfTicketsOlderThanAWeek) {
  // Tests both sides of the limit: at 6 days, 23:59:59 the ticket still reads the balance, and one
  // second later it is refused, so the moment of expiry already counts as expired.
  advance(7 * 24h - 1s);
  EXPECT_EQ(ann.coins(), 500);
  advance(1s);
  expectRefused(ann, callOf("/api/getAccountInfo"), {{"code", 401}, {"request", "GetAccountInfo"}});
}

TEST_F(Refusal, OfMalformedRequests) {
  // Two hundred characters of four bytes each, enciphered.
  const std::size_t longestChat = 1088;
  // The brackets balance, so this is well-formed JSON and only its depth is wrong. At 100,000
  // bytes it is also far below the body of 3,000,000 that earns 1091, so size cannot be the cause
  // of the 1000.
  const auto deep = std::string(50'000, '[') + std::string(50'000, ']');
  // Adds the faulty field to the true stored room, so nothing but that field can be the reason for
  // the refusal.
  const auto withRoom = [&](Json params) {
    params["room"] = toJson(room);
    return actionOf("endTurn", params);
  };
  // Some rows need their exact form. The social name is given a length of 7, or the string would
  // end at its NUL as plain "Ann". The statistics put a valid key before the bad one, so that
  // writing them one by one would leave the first behind and fail the state check.
  const struct {
    const char* what;
    Message message;
    int errorCode;
  } cases[] = {
      {"broken JSON", {"/api/runCloudScript", R"({"_ActionId": "useSuperSwap")"}, 1000},
      {"bytes that are not UTF-8", {"/api/updateUserTitleDisplayName1", "{\"displayName\": \"\xff\"}"}, 1000},
      {"endless nesting", {"/api/updateUserStatistics", R"({"a": )" + deep + "}"}, 1000},
      {"a body that is no object", {"/api/updateUserStatistics", "7"}, 1000},
      {"a broken room", actionOf("endTurn", {{"room", "{"}}), 1000},
      {"a number for a text", actionOf("sendChat", in(room, {{"chat", 7}})), 1000},
      {"a longer chat message than the chat box takes",
       actionOf("sendChat", in(room, {{"chat", std::string(longestChat + 1, 'x')}})), 1000},
      {"a social name with a NUL in it",
       callOf("/social/login", {{"name", std::string("Ann\0Bob", 7)}, {"password", "sociable"}}), 1010},
      {"a list for a number", actionOf("useSpecialPower1", {{"idx", {1, 2}}}), 1000},
      {"no such power", actionOf("useSpecialPower1", {{"idx", 4}}), 1000},
      {"no such column", withRoom({{"submitIndex", {{"b", 8}}}}), 1000},
      {"two actions", withRoom({{"submitIndex", {{"b", 1}}}, {"finishGame", 1}}), 1000},
      {"a negative count", actionOf("addCoinsForInvitedFacebookFriend", {{"totalInvite", -5}}), 1000},
      {"a language without words", actionOf("newRandomGame", {{"room", {{"lang", "FR"}}}}), 1000},
      {"a statistic that is no achievement, after one that is",
       callOf("/api/updateUserStatisticsAchievement", {{"keys", {"ACHV_A", "bestGame"}}, {"values", {1, 9}}}),
       1000},
      {"SQL for a name", callOf("/api/loginWithPlayFab", {{"username", "' OR 1 --"}, {"password", ""}}),
       1001},
      {"no such action", actionOf("giveMeCoins"), 1090},
      {"no such method", callOf("/api/giveMeCoins"), 1090},
      {"a content address for writing",
       callOf("/api/getContentDownloadUrl", {{"_Key", "SE_dictionary"}, {"_HttpMethod", "PUT"}}), 1000},
      {"a path for a content key", callOf("/api/getContentDownloadUrl", {{"_Key", "../settings.toml"}}),
       1090},
      {"an oversized body", actionOf("useSuperSwap", {{"padding", std::string(3'000'000, 'x')}}), 1091}};
  // Ann sends them all with a valid ticket, so the contents are what is refused.
  for (const auto& [what, message, errorCode] : cases) {
    SCOPED_TRACE(what);
    expectRefused(ann, message, error(errorCode));
  }
}

TEST_F(Refusal, OfChatsAndChangesFasterThanAPlayerCanMakeThem) {
  // Set before the restart, since the server has to start with them: 24 changes at once, and one
  // more for every 10 seconds.
  options.settings.playerLimits.writeBurst = 24;
  options.settings.playerLimits.writeRefillSeconds = 10;
  restart();
  // 1088 characters is the longest text accepted; the test of malformed requests shows 1089
  // refused. It goes through below once time has passed, so its length is not why it fails at
  // first.
  const Message chat = actionOf("sendChat", in(room, {{"chat", std::string(1088, 'x')}}));
  for (int message = 0; message < 20; ++message) {
    ann.act(actionOf("sendChat", in(room, {{"chat", "hello"}})));
  }
  expectRefused(ann, chat, {{"code", 429}, {"errorCode", 1092}});
  // Enough for the chat, but short of the 10 seconds that give back a change. The accepted chats
  // number 20 + 1, which leaves 24 - 21 = 3 changes; the refused one took none.
  advance(6s);
  EXPECT_THAT(ann.act(chat), holds(Json{{"receiver", {{"PlayFabId", bob.id}}}}));

  // The chats have used up all but three changes; reading is not counted.
  for (int video = 0; video < 3; ++video) {
    ann.act("addCoinsForCBVideoRewards");
  }
  expectRefused(ann, actionOf("addCoinsForCBVideoRewards"), {{"code", 429}, {"errorCode", 1092}});
  // 500 + 3 x 20: the fourth reward was refused and paid nothing.
  EXPECT_EQ(ann.coins(), 560);
  EXPECT_EQ(bob.act("addCoinsForCBVideoRewards")["balance"]["Balance"], 520) << "another player";
  advance(10s);
  EXPECT_EQ(ann.act("addCoinsForCBVideoRewards")["balance"]["Balance"], 580);
}

TEST_F(Refusal, OfMoreNewMatchesThanAPlayerCanPlay) {
  // Two matches at once. Three opponents are created below because a third match opens after the
  // wait.
  options.settings.playerLimits.roomBurst = 2;
  restart();
  // A player drawn at random is not drawn again before moving, so each of these matches has its own.
  std::vector<Client> opponents;
  for (const char* name : {"Cleo", "Dirk", "Emma"}) {
    opponents.emplace_back(port(), name, "127.0.0." + std::to_string(opponents.size() + 2));
  }
  // The result is an object only when a match was opened, so a refusal gives false here.
  const auto opened = [&] { return ann.act("newRandomGame")["result"].is_object(); };
  EXPECT_TRUE(opened());
  EXPECT_TRUE(opened());
  EXPECT_THAT(ann.exchange(actionOf("newRandomGame")), holds(R"({"errorCode": 1092, "data": null})"));
  advance(1min);
  EXPECT_TRUE(opened());
}

TEST_F(Refusal, OfPathsThatLeaveTheContentFolder) {
  // Kept in a named string because the list below holds a pointer into it, which must stay valid
  // for the whole loop.
  const auto settings = (options.resourceDirectory / "settings.toml").string();
  // Climbing out plainly, with the dots and slash percent-encoded, with no file name, with nothing
  // at all, and by the settings file's own path: all get the same 404, which tells nothing about
  // what exists.
  for (const auto& path : {"../settings.toml", "%2e%2e%2fsettings.toml", "..", "", settings.c_str()}) {
    EXPECT_EQ(ann.http().get(std::string("/content/") + path).status, 404) << path;
  }
}

TEST_F(Refusal, OfForgedTurns) {
  // Ann stacks A and T in her second column; Bob then puts his H before that pile and takes it,
  // which makes HAT. Each answer replaces the room, because the next turn has to start from what
  // is stored.
  room = ann.play(turnOf(save(room, {1, 2})));
  room = bob.play(turnOf(save(room, {1, kTheirs + 1})));
  // Ann holds C, E, E, a wild card, Q, Z and V; Bob's second column is HAT.
  const auto forged = [&](TurnRequest turn, auto change) {
    // Starts from a turn built by the ordinary helpers and spoils one thing in it. The turn is a
    // copy, so a shared one such as chat stays intact for the next case.
    change(turn.room, turn.room.player(ann.id).row);
    return turnOf(turn);
  };
  // The return type is spelled out to give a reference; a deduced one would copy the row, and the
  // changes would miss the room that is sent.
  const auto theirs = [&](Room& sent) -> rules::Row& { return sent.player(bob.id).row; };
  // Ann's C before Bob's HAT: CHAT, with his pile taken whole. Unaltered, it is refused only at
  // the end, by the shield.
  const auto chat = submit(room, {0, kTheirs + 1});
  // The value goes into the first player, under a name the game does not use. Length and depth are
  // both limited: 3000 characters are too many, and so are 60 nested lists, though they take just
  // 120.
  const auto withUnknownField = [&](const Json& value) {
    Json sent = toJson(room);
    sent["players"][0]["extra"] = value;
    return actionOf("endTurn", {{"room", sent}});
  };
  using rules::Row;

  // The reason is compared as well, so a turn refused by the wrong rule fails. Changing C to W
  // turns CHAT into WHAT, an English word, which only a comparison with the stored card exposes. A
  // saved QZ is refused whether the turn ends with the save or with a pass after it.
  const std::pair<Message, const char*> cases[] = {
      {forged(chat, [&](Room& sent, Row&) { sent.player(ann.id).score = 900; }),
       "a score differs from the stored one"},
      {forged(pass(room), [](Room& sent, Row& own) { own[4] = {sent.cards.back()}; }),
       "a card was not on the board"},
      {forged(chat, [](Room&, Row& own) { own[0][0].letter = "W"; }), "a card's letter was changed"},
      {forged(pass(room), [](Room&, Row& own) { own[3][0].letter = "ING"; }), "a card's letter was changed"},
      {forged(chat, [](Room&, Row& own) { own[0][0].value = 6; }), "a card's points were changed"},
      {forged(chat,
              [&](Room& sent, Row& own) {
                own[0][0].value = 6, sent.chargeMark = {0, ann.id};
              }),
       "no super charge was bought in this match"},
      {forged(pass(room), [](Room&, Row& own) { own[4].clear(); }), "a card has left the board"},
      {forged(swapAway(room, {4}), [&](Room& sent, Row&) { theirs(sent)[1].clear(); }),
       "a card has left the board"},
      {forged(pass(room), [&](Room& sent, Row&) { theirs(sent)[1].pop_back(); }),
       "the opponent's piles can only be taken whole"},
      {turnOf(submit(swapAway(room, {4}).room, {0, kTheirs + 1})), "a swap takes the whole turn"},
      {turnOf(swapAway(room, {4}, true), "endTurnSuperSwap"), "no super swap was bought in this match"},
      {turnOf(submit(room, {4, 5, 6})), "\"QZV\" is not a word"},
      {turnOf(save(room, {4, 5})), "\"QZ\" is not a word"},
      {turnOf(pass(save(room, {4, 5}).room)), "\"QZ\" is not a word"},
      {turnOf(finish(room)), "the deck is not empty yet"},
      {withUnknownField(std::string(3000, 'x')), "the unknown fields are too large"},
      {withUnknownField(Json::parse(std::string(60, '[') + std::string(60, ']'))),
       "the unknown fields are too large"},
      {turnOf(submit(room, {1})), "\"E\" is not a word"}};
  // The refusal hands back the stored room, so the client can return to it. The room is captured
  // by reference and read at each call, so the last check below expects the shield in it too.
  const auto refusal = [&](const char* reason) {
    return Json{{"data", {{"Results", {{"isSucces", false}, {"reason", reason}, {"result", toJson(room)}}}}}};
  };
  for (const auto& [turn, reason] : cases) {
    SCOPED_TRACE(reason);
    expectRefused(ann, turn, refusal(reason));
  }

  // The shield exists only in the stored room; chat was built before it. The refusal thus has to
  // come from the server's own state, not from the room it was sent.
  room.player(bob.id).effects.shield = 1;
  store(room);
  expectRefused(ann, turnOf(chat), refusal("the opponent's row is shielded"));
}

TEST_F(Refusal, OfAnyEndButOneFinishEach) {
  const auto refusal = [](const char* reason) { return Json{{"data", {{"Results", {{"reason", reason}}}}}}; };
  room = deal("CAT?QZV", "SHJKWBF", "");
  // The deck is empty, so finishing is allowed as such, and the unfinished pile QZ is what stops
  // it.
  expectRefused(ann, turnOf(finish(save(room, {4, 5}).room)), refusal("\"QZ\" is not a word"));
  // Ann's proper finish is kept as the new room, so Bob's pass is built on the current state and
  // fails only because she has finished.
  room = ann.play(turnOf(finish(room)));
  expectRefused(bob, turnOf(pass(room)), refusal("the opponent has finished"));
}

TEST_F(Refusal, OfASwapFromTenCardsOrFewer) {
  const auto refusal = Json{
      {"data", {{"Results", {{"isSucces", false}, {"reason", "a swap needs more than 10 closed cards"}}}}}};
  // Bought beforehand, so that the lack of a super swap cannot be the reason for the refusals
  // below.
  ann.act("useSuperSwap");
  // With none left, a swap of every loose letter would empty the row and double the finish.
  for (const std::string_view deck : {"", "EEEE", "EEEEEEEEEE"}) {
    SCOPED_TRACE(deck.size());
    room = deal("CAT?QZV", "SHJKWBF", deck);
    // Both kinds of swap are tried at 0, 4 and 10 closed cards: the plain one with all seven
    // columns, the super swap with one.
    expectRefused(ann, turnOf(swapAway(room, {0, 1, 2, 3, 4, 5, 6})), refusal);
    expectRefused(ann, turnOf(swapAway(room, {4}, true), "endTurnSuperSwap"), refusal);
  }
  // Eleven closed cards, the first number above the limit, and the same swap of seven goes
  // through.
  room = deal("CAT?QZV", "SHJKWBF", "EEEEEEEEEEE");
  EXPECT_EQ(ann.play(turnOf(swapAway(room, {0, 1, 2, 3, 4, 5, 6}))).lastAction,
            (rules::LastAction{rules::Action::Swap, "", 7}));
}

TEST_F(Refusal, OfATurnThatBuildsMoreThanOnePileOrReordersOne) {
  // Twenty closed cards, all A, so the columns refilled after a save are known in advance.
  room = deal("DENIGNN", "SHJKWBF", "AAAAAAAAAAAAAAAAAAAA");
  room = bob.play(turnOf(pass(ann.play(turnOf(save(room, {0, 1, 2}))))));
  // Ann has saved DEN in her first column and holds A, A, I, G, N and N.
  const auto refusal = [&](const char* reason) {
    return Json{{"data", {{"Results", {{"isSucces", false}, {"reason", reason}, {"result", toJson(room)}}}}}};
  };
  const auto forged = [&](TurnRequest turn, auto change) {
    change(turn.room.player(ann.id).row);
    return turnOf(turn);
  };
  using rules::Row;
  // Several forgeries would still spell a word, so spelling cannot catch them: rotating DEN gives
  // END. Saving columns 1 and 0 stacks A on DEN as ADEN; reversing all but its first card gives
  // ANED, where DEN is no longer whole.
  const std::pair<Message, const char*> cases[] = {
      {turnOf(submit(save(room, {1, 3, 5}).room, {4, 2, 6})), "a turn builds one pile"},
      {forged(save(room, {0}), [](Row& own) { std::ranges::rotate(own[0], own[0].begin() + 1); }),
       "a pile's order was changed"},
      {forged(save(room, {1, 0}), [](Row& own) { std::ranges::reverse(own[1] | std::views::drop(1)); }),
       "piles are stacked whole"},
      {forged(save(room, {1, 0}),
              [](Row& own) {
                // Puts the D back in the first column and leaves A, E, N in the second. The copy
                // must come before the erase, which would otherwise drop the D.
                own[0] = {own[1][1]};
                own[1].erase(own[1].begin() + 1);
              }),
       "a pile's order was changed"},
      {forged(save(room, {0, 1}), [](Row& own) { std::swap(own[0], own[1]); }),
       "a pile's order was changed"}};
  for (const auto& [turn, reason] : cases) {
    SCOPED_TRACE(reason);
    expectRefused(ann, turn, refusal(reason));
  }

  // Her last column is empty.
  room.player(ann.id).row[6].clear();
  // The empty column has to be stored, or the forged pass would differ from the server's room in
  // more than the moved card.
  store(room);
  expectRefused(ann, forged(pass(room), [](Row& own) { own[6] = std::exchange(own[5], {}); }),
                refusal("only a called card can begin a pile on an empty column"));

  // A called card can, and a pile can then be stacked on it, as the game does.
  const Json called = ann.act("useSpecialPower", in(room, {{"idx", 3}}))["result"]["quilCard"];
  // Fetched again because calling the card changed the stored room. The save of the N alone is
  // only a base, rebuilt below into a pile on the last column.
  auto turn = save(ann.fetch(room.id), {5});
  // The called card comes first and the N moves onto it, leaving its old column empty. The index
  // in the answer is one higher than the one the room uses, hence the subtraction.
  turn.room.player(ann.id).row[6] = {
      {.index = called["index"].get<int>() - 1, .letter = "A", .value = 5, .isOpen = true},
      std::exchange(turn.room.player(ann.id).row[5], {}).front()};
  // The save above named the N's own column, so the turn has to be pointed at the pile's new
  // place.
  turn.savedColumn = 6;
  EXPECT_EQ(ann.play(turnOf(turn)).savedWord.word, "AN");
}

TEST_F(Refusal, OfAWordAgainstTheComputerWorthMoreThanItsLettersCanScore) {
  // Returns the best word on record after the claim. Refused claims must come before the accepted
  // one, while the record is still empty and any trace of them would show.
  const auto submitted = [&](int point) {
    // The game waits for this answer before it goes on, so the word alone is refused.
    EXPECT_THAT(ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}, {"word", "CAT"}, {"point", point}}),
                holds(R"({"isSuccess": true})"));
    return ann.act("getStatistic")["statistic"]["wordHigest"];
  };
  EXPECT_THAT(submitted(2'000'000'000), holds(R"({"word": "", "score": 0})"));
  // No card is worth more than a charged one, 6 points, unless its letter is: CAT is worth at most 18 x 3.
  EXPECT_THAT(submitted(55), holds(R"({"word": "", "score": 0})"));
  // Three cards at 6 points make 18, and 18 x 3 = 54 is the highest claim accepted; 55 above left
  // no record.
  EXPECT_THAT(submitted(54), holds(R"({"word": "CAT", "score": 54})"));

  // Nor is a pile of a finished room worth more.
  Room finished = room;
  // Changes a copy, so the dealt room stays as it was.
  finished.id = "KPW-VX-FORGED-BOT";
  finished.players[1].playerId = "A002";
  finished.completed = true;
  rules::Row& row = finished.player(ann.id).row;
  // Stacks C, A and T in the second column. The list copies all three cards before the column is
  // overwritten, and the two source columns are cleared next, so no card is on the board twice.
  row[1] = {row[0][0], row[1][0], row[2][0]};
  row[0].clear(), row[2].clear();
  row[1][0].value = 100;
  // The match itself is accepted and counted, but the card claimed at 100 points does not raise
  // the best word above 54.
  EXPECT_THAT(ann.act("updateIsFinishAnimBot", {{"room", toJson(finished)}}), holds(R"({"isSucces": 1})"));
  EXPECT_THAT(bob.act("getOpponentStatistic", {{"PlayFabId", ann.id}}),
              holds(R"({"statistic": {"totalGame": 1, "wordHigest": {"word": "CAT", "score": 54}}})"));
}

TEST_F(Refusal, OfABoostThatWasBoughtAgainstTheComputer) {
  ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
  ann.act("useSuperSwap");
  // Built once and sent twice, which works because the first refusal leaves the room unchanged.
  const Message superSwap = turnOf(swapAway(room, {4}, true), "endTurnSuperSwap");
  expectRefused(ann, superSwap,
                results(R"({"reason": "no super swap was bought in this match", "missingBoost": "swap"})"));
  // The same refusal must hold after a further call for the computer's game: the purchase does not
  // pass to this room later either.
  ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
  expectRefused(ann, superSwap,
                results(R"({"reason": "no super swap was bought in this match", "missingBoost": "swap"})"));
}

}  // namespace
}  // namespace quillori::test
