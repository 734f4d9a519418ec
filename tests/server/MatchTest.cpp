#include <set>
#include <tuple>

#include <fmt/core.h>

#include "rules/RoomJson.hpp"
#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using rules::Action;
using rules::Room;

using namespace std::chrono_literals;
using Match = ServerFixture;

using Letters = std::multiset<std::tuple<std::string, int, bool>>;

/// What the closed cards are, in any order.
Letters closedLettersOf(const Room& room) {
  Letters closed;
  for (const rules::Card& card : room.cards) {
    if (!card.isOpen) closed.emplace(card.letter, card.value, card.isWild);
  }
  return closed;
}

/// The cards of `after` that were still closed in `before`, by place.
std::vector<rules::Card> dealtSince(const Room& before, const Room& after) {
  std::vector<rules::Card> dealt;
  std::ranges::copy_if(after.cards, std::back_inserter(dealt), [&](const rules::Card& card) {
    return card.isOpen && std::cmp_less(card.index, before.cards.size()) && !before.cards[card.index].isOpen;
  });
  return dealt;
}

std::vector<rules::Card> keptSince(const Room& before, const Room& after) {
  std::vector<rules::Card> kept;
  std::ranges::copy_if(after.cards, std::back_inserter(kept), [&](const rules::Card& card) {
    return card.isOpen &&
           (std::cmp_greater_equal(card.index, before.cards.size()) || before.cards[card.index].isOpen);
  });
  return kept;
}

/// What was still in the deck before the turn: what it dealt and what is left.
Letters deckOf(const Room& before, const Room& after) {
  Letters deck = closedLettersOf(after);
  for (const rules::Card& card : dealtSince(before, after)) {
    deck.emplace(card.letter, card.value, card.isWild);
  }
  return deck;
}

/// Gives the player's pile in `column`, which has just been dealt one card, the card with `letter` from the
/// deck instead: the deck is dealt afresh at each turn, so a test that needs a word chooses its letters.
Room withDealt(Room room, const std::string& player, int column, std::string_view letter) {
  rules::Row& row = room.player(player).row;
  rules::Card& dealt = row[column].back();
  if (dealt.letter == letter) return room;
  for (rules::Pile& pile : row) {
    if (pile.size() == 1 && pile[0].letter == letter && pile[0].isNew) {
      std::swap(pile, row[column]);
      return room;
    }
  }
  const auto wanted = std::ranges::find_if(
      room.cards, [&](const rules::Card& card) { return !card.isOpen && card.letter == letter; });
  if (wanted == room.cards.end()) throw std::logic_error(fmt::format("no {} is left to deal", letter));
  std::swap(dealt.letter, wanted->letter);
  std::swap(dealt.value, wanted->value);
  room.cards[dealt.index] = dealt;
  return room;
}

TEST_F(Match, IsPlayedFromInvitationToRewards) {
  // A swap needs more than ten cards in the deck, and each of the two below leaves five fewer.
  Room room = deal("CATXQZV", "SHJKWBF", "DOGRIMPLUNEEEEEEEE");

  // Ann charges her C and saves CAT, which Bob steals.
  EXPECT_THAT(ann.act("useSuperCharge"),
              holds(R"({"result": {"isSuccess": true, "isDec": true, "coin": 400}})"));
  room.player(ann.id).row[0][0].value = 6;
  room.chargeMark = {0, ann.id};
  room = ann.play(turnOf(save(room, {0, 1, 2})));
  EXPECT_EQ(room.lastAction, (rules::LastAction{Action::Save, "CAT", 21}));
  room = withDealt(withDealt(room, ann.id, 1, "D"), ann.id, 2, "O");
  store(room);
  room = bob.play(turnOf(submit(bob.fetch(room.id), {0, kTheirs + 0})));
  EXPECT_EQ(room.stolenWord.word, "CAT");
  EXPECT_EQ(room.player(bob.id).score, 32);
  EXPECT_FALSE(room.chargeMark);

  // She swaps twice in one turn, then calls a wild card and shields her word.
  ann.act("useSuperSwap");
  room = ann.play(turnOf(swapAway(room, {3, 4}, true), "endTurnSuperSwap"));
  EXPECT_EQ(room.playerToMove, ann.id);
  EXPECT_EQ(room.lastAction, (rules::LastAction{Action::SuperSwap, "", 2}));
  EXPECT_THAT(ann.act("useSpecialPower", in(room, {{"idx", 3}})),
              holds(R"({"result": {"isLeft": 0, "coin": 225,
      "quilCard": {"index": 33, "letter": "quil", "point": 5, "isOpen": 1, "isNew": 0, "isWild": 1}}})"));
  ann.act("useSpecialPower", in(room, {{"idx", 0}}));
  auto turn = save(ann.fetch(room.id), {1, 2});
  turn.room.player(ann.id).row[1].push_back({.index = 32, .letter = "G", .value = 5, .isOpen = true});
  room = ann.play(turnOf(turn));
  EXPECT_EQ(room.savedWord.word, "DOG");
  EXPECT_EQ(room.cards[32].letter, "G");
  EXPECT_EQ(room.player(ann.id).effects, rules::Effects{.shield = 1});

  room = bob.play(turnOf(swapAway(room, {1, 2, 3, 4, 5, 6})));
  EXPECT_EQ(room.lastAction, (rules::LastAction{Action::Swap, "", 6}));
  // The five cards that the swaps needed go undealt.
  ASSERT_EQ(room.closedCards(), 5);
  for (rules::Card& card : room.cards) {
    card.isOpen = true;
  }
  store(room);
  room = ann.play(turnOf(finish(room)));
  EXPECT_EQ(ann.coins(), 175);
  room = bob.play(turnOf(finish(room)));
  ASSERT_TRUE(room.completed);

  EXPECT_THAT(bob.act("updateIsFinishAnim", in(room)), holds(R"({"isSucces": 1, "player":
      {"DisplayName": "Bob", "score": 32, "getCoins": 50, "balance": 550, "getHighestScore": 32}})"));
  EXPECT_THAT(ann.act("updateIsFinishAnim", in(room)), holds(R"({"player": {"score": 18, "balance": 185}})"));
  EXPECT_FALSE(ann.fetch(room.id).player(bob.id).balance);
  EXPECT_THAT(ann.act("getOpponentStatistic", {{"PlayFabId", bob.id}}),
              holds(R"({"statistic": {"totalGame": 1,
      "totalWin": 1, "bestGame": 32, "wordHigest": {"word": "SCAT", "score": 32}, "wordLongest": {"word": "SCAT"}}})"));
  EXPECT_THAT(ann.act("getStatistic"),
              holds(R"({"statistic": {"totalWin": 0, "wordLongest": {"word": "DOG"}}})"));
}

TEST_F(Match, WithAFullDeckAgreesWithTheRefereeAtEveryTurn) {
  for (const auto language : {rules::Language::English, rules::Language::Swedish}) {
    CasualPlayer player = installation.casualPlayer(language);
    Room room = ann.challenge(bob, codeOf(language));
    const int coinsBefore = ann.coins() + bob.coins();
    int steals = 0, deals = 0, foretold = 0;
    while (room.isOpen()) {
      const auto turn = player.turnIn(room);
      // Each answer holds the room, which takes room as two changes do, and nobody plays faster than this.
      advance(2s);
      const Room next = (room.playerToMove == ann.id ? ann : bob).play(turnOf(turn));
      const Room expected = rules::endTurn(room, turn, next.lastMove).room;
      ASSERT_GT(next.lastMove, room.lastMove);
      // The deck is dealt afresh before each turn deals from it: the places dealt are the referee's, but
      // their letters are any of those still in the deck, and what the player read foretells nothing.
      ASSERT_EQ(keptSince(room, next), keptSince(room, expected));
      const auto dealt = dealtSince(room, next), foreseen = dealtSince(room, expected);
      ASSERT_TRUE(std::ranges::equal(dealt, foreseen, {}, &rules::Card::index, &rules::Card::index));
      ASSERT_EQ(deckOf(room, next), deckOf(room, expected));
      ASSERT_EQ(next.closedCount, expected.closedCards());
      deals += !dealt.empty();
      foretold += !dealt.empty() &&
                  std::ranges::equal(dealt, foreseen, {}, &rules::Card::letter, &rules::Card::letter);
      ASSERT_EQ(next.lastAction, expected.lastAction);
      ASSERT_EQ(next.player(room.playerToMove).score, expected.player(room.playerToMove).score);
      steals += next.players[0].announcements.steal;
      room = next;
    }
    EXPECT_GT(steals, 0);
    EXPECT_GT(deals, 10);
    EXPECT_LT(foretold, deals / 2);
    EXPECT_EQ(ann.coins() + bob.coins(), coinsBefore + 60);
  }
}

TEST_F(Match, TakesOnlyThePlayersOwnChangesFromASentRoom) {
  Json dealt = toJson(deal("?ATXQZV", "SHJKWBF"));
  dealt["players"][1]["note"] = "Bob's";
  const Room room = rules::roomFromText(dealt.dump());
  store(room);
  auto turn = submit(room, {0, 1, 2});
  turn.room.player(ann.id).row[0][0].letter = "B";
  turn.room.player(ann.id).powerUses.counts = {9, 9, 9, 9};
  turn.room.player(ann.id).effects.shield = 5;
  turn.room.player(bob.id).displayName = "Loser";
  turn.room.cards[14].letter = "Q";
  turn.room.completed = true;
  Json sent = toJson(turn.room);
  sent["weather"] = "fine";
  sent["players"][0]["note"] = "Ann's";
  sent["players"][1]["note"] = "forged";

  const Json results = ann.act("endTurn", {{"room", sent}, {"submitIndex", {{"a", "2"}, {"b", "1"}}}});
  EXPECT_THAT(results, holds(R"({"isSucces": true, "result": {"completed": 0, "weather": "fine", "players":
      [{"score": 18, "effectLeft": [1, 1, 1, 1], "effect": [0, 0, 0, [0, 0]], "note": "Ann's"},
       {"DisplayName": "Bob", "note": "Bob's"}]}})"));

  // Nor can the opponent's fields be wiped by a room that leaves them out.
  Json next = results["result"];
  next["players"][1].erase("note");
  next["players"][0]["note"] = "Bob wrote this";
  EXPECT_THAT(bob.act("endTurn", {{"room", next}}),
              holds(R"({"isSucces": true, "result": {"players": [{"note": "Ann's"}, {}]}})"));
  EXPECT_EQ(results["result"]["cards"][14]["letter"], "E");
}

TEST_F(Match, AllowsEachPowerOnceButTheEyeAgainAndOutOfTurn) {
  const Room room = deal("CATXQZV", "SHJKWBF");
  const auto use = [&](Client& player, int idx) {
    return player.act("useSpecialPower", in(room, {{"idx", idx}}));
  };
  EXPECT_THAT(use(ann, 2), holds(R"({"result": {"isDec": true, "isLeft": 0, "coin": 350}})"));
  EXPECT_THAT(use(ann, 2), holds(R"({"result": null})"));
  EXPECT_THAT(use(bob, 1), holds(R"({"result": {"isDec": true, "isLeft": 0, "coin": 475}})"));
  EXPECT_THAT(use(bob, 1), holds(R"({"result": {"isDec": true, "isLeft": 0, "coin": 450}})"));
  EXPECT_THAT(bob.act("useSpecialPower1", {{"idx", 0}}),
              holds(R"({"result": {"isDec": true, "coin": 400}})"));
  EXPECT_EQ(ann.coins(), 350);
}

// A room that an earlier version stored without a count for some powers gives them their starting uses, and
// is stored again with a count for every power, as the games that read it expect.
TEST_F(Match, AStoredRoomThatCountsFewerPowersGivesTheOthersTheirStartingUses) {
  const Room room = deal("CATXQZV", "SHJKWBF");
  sql("UPDATE rooms SET record = json_set(record, '$.players[0].effectLeft', json('[0, 1]')) WHERE id = '" +
      room.id + "'");
  EXPECT_THAT(ann.act("useSpecialPower", in(room, {{"idx", 0}})), holds(R"({"result": null})"));
  EXPECT_THAT(ann.act("useSpecialPower", in(room, {{"idx", 3}})),
              holds(R"({"result": {"isDec": true, "isLeft": 0}})"));
  EXPECT_THAT(ann.act("getRoom", in(room)),
              holds(R"({"players": [{"effectLeft": [0, 1, 1, 0]}, {"effectLeft": [1, 1, 1, 1]}]})"));
}

// The buyer's table makes the power's change itself, and takes the room's new stamp only when it held the one
// that the power replaced.
TEST_F(Match, APaidPowerAnswersTheStampItGaveTheRoomAndTheOneBefore) {
  const Room room = deal("CATXQZV", "SHJKWBF");
  base::Date before = ann.fetch(room.id).lastMove;
  for (const int idx : {0, 1, 3}) {
    Json reply = ann.act("useSpecialPower", in(room, {{"idx", idx}}));
    const base::Date after = ann.fetch(room.id).lastMove;
    EXPECT_GT(after, before) << idx;
    EXPECT_EQ(reply["result"]["previousMove"], before.text()) << idx;
    EXPECT_EQ(reply["result"]["lastMove"], after.text()) << idx;
    before = after;
  }
  // Nothing is stamped for a use that is refused.
  Json refused = ann.act("useSpecialPower", in(room, {{"idx", 0}}));
  EXPECT_FALSE(refused["result"].contains("lastMove"));
  EXPECT_EQ(ann.fetch(room.id).lastMove, before);
}

TEST_F(Match, PaysDrawsAndDoublesForTheDoublersOwner) {
  ann.call("/store/purchase", {{"productIdentifier", "iap_vx_2_003"}, {"transactionId", "1"}});
  completeMatch(70, 20);
  const Room draw = completeMatch(40, 40);
  for (int repeat = 0; repeat < 2; ++repeat) {
    EXPECT_THAT(ann.act("updateIsFinishAnim", in(draw)),
                holds(R"({"player": {"getCoins": 60, "balance": 660, "getHighestScore": -1}})"));
  }
  EXPECT_THAT(bob.act("updateIsFinishAnim", in(draw)),
              holds(R"({"player": {"getCoins": 30, "balance": 540, "getHighestScore": 40}})"));
}

TEST_F(Match, ABoostIsPaidForOnceAndSpentOnlyByTheMatchItWasBoughtIn) {
  const auto bought = [](int coins) {
    return holds(Json{{"result", {{"isSuccess", true}, {"isDec", true}, {"coin", coins}}}});
  };
  Room room = deal("CATXQZV", "SHJKWBF");
  ann.fetch(room.id);
  // The swap offers its boost again at every opening, also after one was bought and the swap cancelled.
  EXPECT_THAT(ann.act("useSuperSwap"), bought(400));
  EXPECT_THAT(ann.act("useSuperSwap"), bought(400));
  std::vector<Client> connections;
  for (int connection = 0; connection < 10; ++connection) {
    connections.push_back(ann.connectedTo(port()));
    connections.back().send(actionOf("useSuperCharge"));
  }
  for (Client& connection : connections) {
    EXPECT_THAT(connection.receive(), holds(Json{{"data", {{"Results", {{"result", {{"coin", 300}}}}}}}}));
  }

  // A match against the computer, begun meanwhile, spends neither.
  ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
  room = ann.play(turnOf(swapAway(room, {3, 4}, true), "endTurnSuperSwap"));
  EXPECT_EQ(room.lastAction, (rules::LastAction{Action::SuperSwap, "", 2}));
  EXPECT_THAT(ann.act("useSuperCharge"), bought(300)) << "the charge is still held";
  EXPECT_THAT(ann.act("useSuperSwap"), bought(200)) << "the swap was played";

  // What is bought against the computer is spent there, and the open match keeps its own.
  ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
  EXPECT_THAT(ann.act("useSuperSwap"), bought(100)) << "the online match's swap stays with it";
  ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
  EXPECT_THAT(ann.act("useSuperSwap"), bought(0));
  ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
  EXPECT_THAT(ann.act("useSuperCharge"), holds(R"({"result": {"isDec": false, "coin": 0}})"));

  // Once its match has ended unplayed, a boost goes to the next match that buys one.
  bob.act("resignGame", {{"room", {{"id", room.id}}}});
  EXPECT_THAT(ann.act("useSuperSwap"), bought(0));
  EXPECT_THAT(ann.act("useSuperCharge"), bought(0));
  ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
  EXPECT_THAT(ann.act("useSuperCharge"), holds(R"({"result": {"isDec": false, "coin": 0}})"));
}

TEST_F(Match, AnotherPhonesMatchNeitherTakesNorSpendsTheBoostOfAnOpenMatch) {
  // The game as it is names no match when it buys a boost; it may name its online match.
  for (const bool namesTheMatch : {false, true}) {
    SCOPED_TRACE(namesTheMatch ? "named" : "not named");
    Room room = deal("CATXQZV", "SHJKWBF");
    const int coins = ann.coins();
    ann.fetch(room.id);
    EXPECT_THAT(ann.act("useSuperCharge", namesTheMatch ? in(room) : Json::object()),
                holds(Json{{"result", {{"isDec", true}, {"coin", coins - 100}}}}));

    // Her second phone plays a turn against the computer with a charge of its own, which it pays for.
    Client otherPhone(port(), "Ann");
    otherPhone.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});
    EXPECT_THAT(otherPhone.act("useSuperCharge"),
                holds(Json{{"result", {{"isDec", true}, {"coin", coins - 200}}}}));
    otherPhone.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}});

    room.player(ann.id).row[0][0].value = 6;
    room.chargeMark = {0, ann.id};
    room = ann.play(turnOf(save(room, {0, 1, 2})));
    EXPECT_EQ(room.lastAction, (rules::LastAction{Action::Save, "CAT", 21}));
    bob.act("resignGame", {{"room", {{"id", room.id}}}});
  }

  // A match that is over, or not the caller's, buys nothing.
  const Room over = deal("CATXQZV", "SHJKWBF");
  bob.act("resignGame", {{"room", {{"id", over.id}}}});
  const int coins = ann.coins();
  EXPECT_THAT(ann.act("useSuperCharge", in(over)), holds(R"({"reason": "the match is over"})"));
  EXPECT_EQ(ann.exchange(actionOf("useSuperSwap", {{"roomid", "KPW-NO-SUCH"}}))["error"], "RoomNotFound");
  EXPECT_EQ(ann.coins(), coins);
}

TEST_F(Match, AgainstTheComputerPaysByLevelOnceARoom) {
  const struct {
    std::string_view opponent;
    int score;
    bool completed;
    const char* results;
  } cases[] = {{"A001", 60, true,
                R"({"isSucces": 1, "player": {"getCoins": 20, "balance": 520, "getHighestScore": 60}})"},
               {"A003", 55, true,
                R"({"isSucces": 1, "player": {"getCoins": 40, "balance": 560, "getHighestScore": -1}})"},
               {"A002", 50, true, R"({"isSucces": 1, "player": {"getCoins": 10, "balance": 570}})"},
               {"A002", 99, false, R"({"isSucces": 0})"},
               {"Bob", 98, true, R"({"isSucces": 0})"}};
  Room room = deal("CATXQZV", "SHJKWBF");
  for (const auto& [opponent, score, completed, results] : cases) {
    room.id = fmt::format("KPW-VX-{}-BOT", score);
    room.players[0].score = score;
    room.players[1].score = 50;
    room.players[1].playerId = opponent;
    room.completed = completed;
    for (int repeat = 0; repeat < 2; ++repeat) {
      EXPECT_THAT(ann.act("writeSinglePlayerLeaderboard"), holds(R"({"isSuccess": true})"));
      EXPECT_THAT(ann.act("updateIsFinishAnimBot", {{"room", roomToText(room)}}), holds(results));
    }
  }
  EXPECT_THAT(ann.act("getStatistic"),
              holds(R"({"statistic": {"totalGame": 3, "totalWin": 2, "bestGame": 60}})"));
}

TEST_F(Match, AgainstTheComputerCountsTheWordsBuiltAndAResignationAsALoss) {
  const auto build = [&](std::string_view letters, std::string id) {
    Room room = deal(letters, "SHJKWBF");
    room.id = std::move(id);
    room.players[1].playerId = "A002";
    rules::Row& row = room.player(ann.id).row;
    // The first six letters make a word, the last a loose one; a pile of two that is no word counts for
    // nothing.
    for (int column = 1; column < 6; ++column)
      row[0].push_back(std::exchange(row[column], {}).front());
    return room;
  };
  Room won = build("CATXQZV", "KPW-VX-WON-BOT");
  won.player(ann.id).row[0].resize(3);
  won.player(ann.id).row[1] = {won.cards[3], won.cards[4]};
  won.player(ann.id).score = 60;
  won.completed = true;
  ann.act("updateIsFinishAnimBot", {{"room", roomToText(won)}});
  EXPECT_THAT(ann.act("getStatistic"), holds(R"({"statistic": {"totalGame": 1, "totalWin": 1, "bestGame": 60,
      "wordHigest": {"word": "CAT"}, "wordLongest": {"word": "CAT"}}})"));

  // A word submitted in the next match comes with its turn's check; one that is no word counts for nothing.
  for (const char* word : {"TRAINS", "TRAINSX"}) {
    ann.act("writeSinglePlayerLeaderboard", {{"lang", "EN"}, {"word", word}, {"point", 50}});
  }
  // Ahead of the computer, she resigns it: a loss.
  Room resigned = build("TRAINSV", "KPW-VX-RESIGNED-BOT");
  resigned.player(ann.id).score = 90;
  for (int repeat = 0; repeat < 2; ++repeat)
    ann.act("resignGame", {{"room", toJson(resigned)}});
  EXPECT_THAT(ann.act("getStatistic"), holds(R"({"statistic": {"totalGame": 2, "totalWin": 1, "bestGame": 90,
      "wordHigest": {"word": "TRAINS", "score": 50}, "wordLongest": {"word": "TRAINS"}}})"));
  EXPECT_EQ(ann.coins(), 530);
}

}  // namespace
}  // namespace quillori::test
