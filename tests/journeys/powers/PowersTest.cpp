#include <algorithm>
#include <cstdint>
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "PowerSteps.hpp"
#include "app/HeaderBar.hpp"
#include "app/Journal.hpp"
#include "base/Json.hpp"
#include "data/Texts.hpp"
#include "match/board/LetterGrid.hpp"
#include "rules/Coins.hpp"
#include "rules/Dictionary.hpp"
#include "rules/Language.hpp"

namespace quillori::test {
namespace {

using match::Side;
using rules::Power;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

constexpr int kPurse = rules::coins::kNewAccount;

class Powers : public Journey {
 protected:
  /// What the server holds, which the header must show too.
  int coins() {
    const auto reply = world().call(services::backendCalls::getUserCombinedInfo(phone.account().ticket));
    const int balance = reply.data()["VirtualCurrency"]["DC"].integer();
    EXPECT_EQ(phone.app.headerBar->coins(), balance);
    return balance;
  }

  std::string arrangedWord() const { return rules::wordOf(player.state().board().arrangedPile()); }

  Phone& phone = guest();
  const data::Texts& t = phone.t();
  PowerPlayer player{phone};
};

TEST_F(Powers, ADescriptionChangesWithTheSwitchAndClosesBackToTheMainButtons) {
  player.startComputerMatch(RoomSketch{});
  for (const std::string_view closer : {"btnEyeGod", "btnCloseInfo"}) {
    player.describe(Power::Shield);
    EXPECT_FALSE(player.canMove());
    player.describe(Power::Eye);
    EXPECT_TRUE(phone.sees(t.TEXT.TEXTPOWERS[1].INFO));
    EXPECT_FALSE(phone.sees(t.TEXT.TEXTPOWERS[0].INFO));

    player.press(closer);
    EXPECT_TRUE(player.canMove()) << closer;
    EXPECT_TRUE(phone.canReach("btnUndo")) << closer;
  }
}

TEST_F(Powers, TheTriggerSlidesTheRowsAndLeavesADescriptionOpen) {
  player.startComputerMatch(RoomSketch{});
  player.describe(Power::Word);
  player.press("btnTrigger");
  EXPECT_TRUE(player.table().bottomBar().areMainButtonsShown());
  EXPECT_TRUE(phone.sees(t.TEXT.TEXTPOWERS[2].INFO));
  EXPECT_TRUE(phone.canReach("btnUndo"));

  player.press("btnCloseInfo");
  EXPECT_FALSE(phone.sees(t.TEXT.TEXTPOWERS[2].INFO));
  EXPECT_TRUE(player.table().bottomBar().areMainButtonsShown());
  EXPECT_TRUE(player.canMove());
}

TEST_F(Powers, TheShieldKeepsTheComputerOffASavedWordAndIsSoldOnce) {
  const RoomSketch sketch{.own = "E A T Q Q Q Q", .opponent = "S S S S S S S", .deck = "QQQQQQQQQQQQQQ"};
  for (const bool isShielded : {false, true}) {
    player.startComputerMatch(player.computerRoom(sketch, rules::Level::Hard));
    if (isShielded) {
      player.use(Power::Shield);
      player.waitForTurn();
    }
    player.spell("EAT");
    player.save();
    phone.waitFor([&] { return player.state().opponent().turnsTaken > 1; });
    player.waitForTurn();
    EXPECT_EQ(player.row(Side::Own).starts_with("EAT"), isShielded);
  }
  EXPECT_EQ(coins(), kPurse - 50);

  player.describe(Power::Shield);
  EXPECT_TRUE(phone.sees(t.TEXT.NOTAVAILABLE.text));
  EXPECT_FALSE(phone.sees("btnBarPowerUse"));
}

TEST_F(Powers, TheEyeCanBeBoughtAgainAndItsUsesStopAtZero) {
  player.startComputerMatch(RoomSketch{});
  for (int use = 1; use <= 2; ++use) {
    player.use(Power::Eye);
    EXPECT_TRUE(phone.sees(match::LetterGrid::cellId("E")));
    EXPECT_EQ(coins(), kPurse - use * 25);
    EXPECT_EQ(player.state().me().powerUses[Power::Eye], 0);
    player.press("btnQuilClose");
  }
}

TEST_F(Powers, OnlyTheEyeCanBeReachedOutOfTurnAndEachUseIsReported) {
  player.startComputerMatch(RoomSketch{});
  const match::Hold computerWaits = player.table().gates.opponentsTurn.hold();
  player.pass();
  phone.waitFor([&] { return !player.state().isPlayersTurn(); });
  player.describe(Power::Eye);
  for (const std::string_view id : {"btnShieldGod", "btnWordGod", "btnQuilCaller"}) {
    EXPECT_FALSE(phone.canReach(id)) << id;
  }
  player.press("btnBarPowerUse");
  EXPECT_TRUE(phone.sees(match::LetterGrid::cellId("E")));
  EXPECT_EQ(coins(), kPurse - 25);
  phone.waitFor([&] { return phone.network().count("useEOG") > 0; });
}

/// What an English word scores by its letters, as the dictionary ranks it.
int valueOf(const std::string& word) {
  int points = 0;
  for (const char letter : word) {
    points += rules::pointsOf(rules::Language::English, std::string(1, letter)).value();
  }
  return rules::wordValue(points, static_cast<int>(word.size()));
}

/// The value of the best word that the piles spell, begun with one of `own`, found by trying them in every
/// order and a wild card ("?") as every letter.
int bestWordValue(const std::vector<std::string>& own, const std::vector<std::string>& other,
                  const rules::Dictionary& dictionary) {
  std::vector<std::pair<std::string, bool>> piles;
  for (const std::string& pile : own) {
    piles.emplace_back(pile, true);
  }
  for (const std::string& pile : other) {
    piles.emplace_back(pile, false);
  }
  int best = 0;
  std::vector<bool> used(piles.size());
  const std::function<void(const std::string&, int)> extend = [&](const std::string& word, int count) {
    if (count >= 2 && dictionary.contains(word)) best = std::max(best, valueOf(word));
    for (std::size_t i = 0; i < piles.size(); ++i) {
      if (used[i] || (count == 0 && !piles[i].second)) continue;
      used[i] = true;
      if (piles[i].first == "?") {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
          if (letter != 'V') extend(word + letter, count + 1);
        }
      } else {
        extend(word + piles[i].first, count + 1);
      }
      used[i] = false;
    }
  };
  extend("", 0);
  return best;
}

TEST_F(Powers, TheWordOfGodUndoesTheMovesAndLaysOutTheBestWord) {
  // The wild card is hidden in a pile when the power is bought, and is alone again for the search.
  player.startComputerMatch({.own = "? Q U Z V - -", .opponent = "- - - - - - ES"});
  const rules::Dictionary& dictionary = player.table().dictionary();
  const int best = bestWordValue({"?", "Q", "U", "Z", "V"}, {"ES"}, dictionary);
  const int wildCard = player.state().me().row[0].front().index;
  ASSERT_GT(best, 0);

  player.use(Power::Word);
  EXPECT_TRUE(phone.reads(t.TEXT.NOSPECIALPOW[0].text));
  EXPECT_EQ(coins(), kPurse);
  player.press("btnHideNoSpecialAction");
  player.press("btnCloseInfo");

  player.drag(own(0), 4);
  player.chooseLetter("A");
  player.use(Power::Word);
  // The board is back at once, and the table's own blocker gone; the device's indicator turns until the word
  // is laid.
  EXPECT_EQ(arrangedWord(), "");
  EXPECT_EQ(player.row(Side::Own), "? Q U Z V - -");
  // Within the pause before the word is sought, which is the rule.
  phone.wait(1s);
  EXPECT_TRUE(player.table().gates.boardTouches.isOpen());
  EXPECT_TRUE(phone.engine().activityIndicator());
  // Still within it.
  phone.wait(3s);
  EXPECT_EQ(arrangedWord(), "");
  player.waitForTurn();
  const std::string word = arrangedWord();
  EXPECT_TRUE(dictionary.contains(word)) << word;
  EXPECT_EQ(valueOf(word), best) << word;
  EXPECT_TRUE(std::ranges::any_of(player.state().board().arrangedPile(), [&](const rules::Card& card) {
    return card.index == wildCard;
  })) << word;
  EXPECT_FALSE(phone.engine().activityIndicator());
  EXPECT_EQ(coins(), kPurse - 150);

  player.submit(*player.state().board().arrangedIndex());
  phone.waitFor([&] { return player.state().me().score > 0; });
}

TEST_F(Powers, TheWordOfGodShowsThePaidBalanceAgainWhenItSeeksTheWord) {
  player.startComputerMatch({.own = "C A T S D O G"});
  player.use(Power::Word);
  phone.waitFor([&] { return phone.app.headerBar->coins() == kPurse - 150; });
  // Something else has written over the counter since the answer came.
  phone.app.headerBar->setCoins(kPurse);
  phone.waitFor([&] { return !phone.engine().activityIndicator(); });
  EXPECT_EQ(coins(), kPurse - 150);
}

TEST_F(Powers, AWordOfGodThatFindsNothingSaysSoAndStaysPaid) {
  player.startComputerMatch({.own = "Q Q Q Q Q Q Q", .opponent = "V V V V V V V"});
  player.use(Power::Word);
  EXPECT_EQ(phone.waitForAlert().message, t.messages.noWordForGods);
  phone.answerAlert();
  player.waitForTurn();
  EXPECT_EQ(coins(), kPurse - 150);
  EXPECT_EQ(player.state().me().powerUses[Power::Word], 0);
}

TEST_F(Powers, ACalledWildCardIsPlayedAndALostRequestIsSentAgain) {
  player.startComputerMatch(RoomSketch{});
  phone.network().dropRequest("useSpecialPower1");
  player.use(Power::Call);
  EXPECT_THAT(player.state().board().calledCards(), SizeIs(0));

  player.waitForTurn();
  EXPECT_THAT(player.state().board().calledCards(), SizeIs(1));
  player.drag(own(1), 0);
  player.dragCalledCard(0);
  player.chooseLetter("B");
  EXPECT_EQ(arrangedWord(), "CAB");
  player.submit(0);
  phone.waitFor([&] { return player.state().me().score > 0; });
  EXPECT_EQ(coins(), kPurse - 75);
}

// The server took the coins, and its answer was lost: the use is asked for again under its first key, and the
// stored answer gives the power that was paid for, once.
TEST_F(Powers, AUseWhoseReplyIsLostIsAskedForAgainAndPaidForOnce) {
  int spent = 0;
  for (const Power power : rules::kPowers) {
    const int n = static_cast<int>(power);
    player.startComputerMatch({.own = "C A T S D O G"});
    phone.network().forgetRequests();
    phone.network().dropReply("useSpecialPower1");
    player.use(power);
    spent += rules::coins::priceOf(power);
    if (power == Power::Eye) {
      phone.waitFor([&] { return player.table().letterGrid().isOpen(); }, 30s);
      player.press("btnQuilClose");
    }
    player.waitForTurn();
    if (power == Power::Word) phone.waitFor([&] { return !arrangedWord().empty(); }, 30s);
    const auto sent = phone.network().requests("useSpecialPower1");
    ASSERT_THAT(sent, SizeIs(2)) << n;
    EXPECT_EQ(sent[0].request.headers.at("Idempotency-Key"), sent[1].request.headers.at("Idempotency-Key"))
        << n;
    EXPECT_EQ(coins(), kPurse - spent) << n;
    EXPECT_EQ(player.state().me().powerUses[power], 0) << n;
    EXPECT_EQ(player.state().me().effects.shield, power == Power::Shield ? rules::kShieldTurns : 0) << n;
    EXPECT_THAT(player.state().board().calledCards(), SizeIs(power == Power::Call ? 1 : 0)) << n;
  }
}

// The answer was lost and then the connection went, so the re-sends ran out. The player, back online, uses
// the power again: that is still the use that was paid for, and it is given without a second charge.
TEST_F(Powers, AUseLostAsTheConnectionWentIsPaidForOnceWhenTriedAgain) {
  player.startComputerMatch({.own = "C A T S D O G"});
  phone.network().dropReply("useSpecialPower1");
  player.use(Power::Shield);
  phone.network().setOffline(true);
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.network().setOffline(false);
  phone.answerAlert();
  // The panel stays open for another try.
  player.press("btnBarPowerUse");
  phone.waitFor([&] { return player.state().me().isShielded(); });
  EXPECT_EQ(coins(), kPurse - rules::coins::priceOf(Power::Shield));
}

// The reply was lost and the connection with it, long enough for the no-connection alert: the next use of the
// same power, once the connection is back, is still the one the server took the coins for.
TEST_F(Powers, AUseLostWithTheConnectionIsPaidForOnceWhenTriedAgain) {
  player.startComputerMatch({.own = "C A T S D O G"});
  phone.network().forgetRequests();
  phone.network().dropReply("useSpecialPower1");
  phone.network().dropRequest("useSpecialPower1", engine::kForever);
  phone.network().dropRequest("/ping");
  player.use(Power::Shield);
  const engine::Alert alert = phone.waitForAlert(60s);
  EXPECT_EQ(alert.message, t.messages.noConnection);
  phone.network().mend();
  phone.answerAlert();
  // The panel is left open for another try.
  player.press("btnBarPowerUse");
  player.waitForTurn();
  EXPECT_EQ(coins(), kPurse - rules::coins::priceOf(Power::Shield));
  EXPECT_EQ(player.state().me().effects.shield, rules::kShieldTurns);
  EXPECT_EQ(player.state().me().powerUses[Power::Shield], 0);
  const auto sent = phone.network().requests("useSpecialPower1");
  ASSERT_THAT(sent, testing::Not(testing::IsEmpty()));
  for (const auto& record : sent)
    EXPECT_EQ(record.request.headers.at("Idempotency-Key"), sent[0].request.headers.at("Idempotency-Key"));
}

// The services carried the use out, but their answer came back in a form that the game cannot read, every
// time it asked again, and the player gave it up at the alert. The coins are gone as surely as for an answer
// that never came: the next use of the same power in the room is that use, under its key, not a second sale.
TEST_F(Powers, AUseWhoseAnswerCannotBeReadIsPaidForOnceWhenTriedAgain) {
  player.startComputerMatch({.own = "C A T S D O G"});
  phone.network().forgetRequests();
  phone.network().tamper([](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.body.find("useSpecialPower1") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"]["result"]["coin"] = "many";
    reply.body = body.dump();
  });
  player.use(Power::Shield);
  // The services took the request, and its answer cannot be read.
  phone.waitForAlert(60s);
  phone.answerAlert(1);
  phone.network().mend();
  // The panel is still open for another try.
  player.press("btnBarPowerUse");
  phone.waitFor([&] { return player.state().me().isShielded(); });
  phone.waitForAnswers();
  EXPECT_EQ(coins(), kPurse - rules::coins::priceOf(Power::Shield));
  const auto sent = phone.network().requests("useSpecialPower1");
  ASSERT_THAT(sent, SizeIs(testing::Gt(1)));
  for (const auto& record : sent)
    EXPECT_EQ(record.request.headers.at("Idempotency-Key"), sent[0].request.headers.at("Idempotency-Key"));
}

// Given up unanswered, the use is owed for as long as the room lasts, however long the player waits.
TEST_F(Powers, AUseGivenUpUnansweredIsPaidForOnceAnHourLater) {
  player.startComputerMatch({.own = "C A T S D O G"});
  player.useUnanswered(Power::Shield);
  phone.wait(61min);
  // The panel is still open for another try.
  player.press("btnBarPowerUse");
  phone.waitFor([&] { return player.state().me().isShielded(); });
  EXPECT_EQ(coins(), kPurse - rules::coins::priceOf(Power::Shield));
  EXPECT_THAT(phone.app.player.journal, testing::IsEmpty());
}

// Given up unanswered, the use is owed in its room however many powers another phone of the account uses
// meanwhile against the computer: more than the answers of any other debt that the services keep.
TEST_F(Powers, AUseGivenUpUnansweredOutlastsAnyNumberOfUsesElsewhere) {
  player.startComputerMatch({.own = "C A T S D O G"});
  player.useUnanswered(Power::Shield);

  world().sql(fmt::format("UPDATE players SET coins = 5000 WHERE id = '{}'", phone.account().id));
  int spent = 0;
  for (int use = 0; use < 65; ++use) {
    const Power power = rules::kPowers[use % 4];
    world().runAsPhone(phone.account(), services::Action::UseSpecialPowerOnDevice,
                       {{"idx", static_cast<int>(power)}, {"roomid", fmt::format("KPW-VX-{}-BOT", use / 4)}});
    spent += rules::coins::priceOf(power);
  }
  // A day later the panel is still open.
  phone.wait(24h);
  player.press("btnBarPowerUse");
  phone.waitFor([&] { return player.state().me().isShielded(); });
  // The header asks for the balance, which a replayed answer does not set.
  phone.waitForAnswers();
  EXPECT_EQ(coins(), 5000 - spent);
  EXPECT_THAT(phone.app.player.journal, testing::IsEmpty());
}

// A match against the computer lives on its table alone: once the table has closed, left or ended by a
// close of the game, a use owed there can never be asked for again, and takes no room in the journal.
TEST_F(Powers, AUseOwedAgainstTheComputerIsForgottenWithItsTable) {
  for (const bool isClosed : {false, true}) {
    SCOPED_TRACE(isClosed ? "closed" : "left");
    player.startComputerMatch({.own = "C A T S D O G"});
    player.useUnanswered(Power::Shield);
    if (isClosed) {
      restart(phone);
    } else {
      phone.tap("bHeaderBack");
      EXPECT_EQ(phone.waitForAlert().message, t.messages.leaveLosesMatch);
      phone.answerAlert(0);
    }
    phone.waitForState(GameState::Lobby);
    EXPECT_TRUE(std::ranges::none_of(phone.app.journal->debts(),
                                     [](const Debt& debt) { return debt.purpose == Owed::PowerUse; }));
  }
}

// Against the computer an answer without a result sells nothing: the wild card calls it too few coins, the
// other powers leave their panel open for another try.
TEST_F(Powers, AnAnswerWithoutAResultSellsNothing) {
  player.startComputerMatch(RoomSketch{});
  const rules::Room before = player.room();
  for (const Power power : rules::kPowers) {
    phone.network().answer("useSpecialPower1",
                           {.status = 200, .body = R"({"status":"OK","code":200,"data":{"Results":{}}})"});
    player.use(power);
    const bool isCall = power == Power::Call;
    EXPECT_EQ(phone.reads(t.TEXT.NOCOIN[0].text), isCall) << static_cast<int>(power);
    if (isCall) player.press("btnHideNotEnoughCoin");
    EXPECT_TRUE(phone.sees(t.TEXT.TEXTPOWERS[static_cast<int>(power)].INFO)) << static_cast<int>(power);
    EXPECT_FALSE(player.table().letterGrid().isOpen()) << static_cast<int>(power);
    player.press("btnCloseInfo");
  }
  EXPECT_EQ(player.room(), before);
  EXPECT_EQ(coins(), kPurse);
  EXPECT_TRUE(player.canMove());
}

TEST_F(Powers, TooFewCoinsBuyNothingAndLeadToTheStore) {
  world().sql("UPDATE players SET coins = 24");
  const auto expectRefusal = [&] {
    EXPECT_TRUE(phone.reads(t.TEXT.NOCOIN[0].text));
    player.press("btnHideNotEnoughCoin");
  };
  player.startFirstTurn({});
  const rules::Room before = player.room();
  player.press("btnOKCharge");
  expectRefusal();
  for (const Power power : rules::kPowers) {
    player.use(power);
    expectRefusal();
  }
  player.press("btnCloseInfo");
  player.press("btnSwap");
  player.press("btnSuperSwap");
  EXPECT_EQ(player.room(), before);

  phone.tap("btnGoToShop");
  phone.waitForState(GameState::Store);
  // It shrank away under the store, and the table is free again on the way back.
  phone.arriveAt(GameState::Store);
  phone.tap("bHeaderBack");
  phone.waitForState(GameState::BotMatch);
  EXPECT_FALSE(phone.reads(t.TEXT.NOCOIN[0].text));
  EXPECT_TRUE(player.canMove());
}

// Another phone of the account spent the coins while this one showed the old balance: each refusal tells
// what the account has left, and the header shows it.
TEST_F(Powers, ARefusalShowsTheBalanceThatItCarries) {
  player.startFirstTurn({});
  int left = 24;
  const auto expectRefusal = [&](const std::function<void()>& buy, std::string_view what) {
    world().sql("UPDATE players SET coins = " + std::to_string(left));
    buy();
    EXPECT_TRUE(phone.reads(t.TEXT.NOCOIN[0].text)) << what;
    EXPECT_EQ(coins(), left) << what;
    EXPECT_EQ(phone.app.player.coins, left) << what;
    player.press("btnHideNotEnoughCoin");
    --left;
  };
  expectRefusal([&] { player.press("btnOKCharge"); }, "charge");
  for (const Power power : rules::kPowers) {
    expectRefusal([&] { player.use(power); }, t.TEXT.TEXTPOWERS[static_cast<int>(power)].INFO);
  }
  player.press("btnCloseInfo");
  player.press("btnSwap");
  expectRefusal([&] { player.press("btnSuperSwap"); }, "super swap");
}

// Each answer at the table that carries the balance, paid or refused, is older here than the balance that the
// phone shows: the services read it before a later change. It sets nothing back.
TEST_F(Powers, AnAnswerOlderThanTheBalanceShownSetsNothingBack) {
  const struct {
    std::string_view what;
    int coins;
    std::string action;
    std::function<void()> buy;
  } roads[] = {
      {"a refused charge", 24, "useSuperCharge",
       [&] {
         player.press("btnOKCharge");
         player.press("btnHideNotEnoughCoin");
       }},
      {"a refused Eye", 24, "useSpecialPower1",
       [&] {
         player.use(Power::Eye);
         player.press("btnHideNotEnoughCoin");
         player.press("btnCloseInfo");
       }},
      {"a paid Eye", kPurse, "useSpecialPower1",
       [&] {
         player.use(Power::Eye);
         player.press("btnQuilClose");
       }},
      {"a paid super swap", kPurse, "useSuperSwap",
       [&] {
         player.press("btnSwap");
         player.press("btnSuperSwap");
         phone.waitFor([&] { return phone.canReach("btnOKSwap"); });
       }},
  };
  player.startFirstTurn({});
  for (const auto& road : roads) {
    world().sql(fmt::format("UPDATE players SET coins = {}", road.coins));
    const int shown = phone.app.player.coins;
    const std::int64_t older = phone.app.player.figuresTaken.coins - 1;
    ASSERT_GE(older, 0);
    phone.network().tamper([action = road.action, late = shown + 1000, older, isDone = false](
                               const engine::HttpRequest& request, engine::HttpResponse& reply) mutable {
      if (isDone || request.body.find(action) == std::string::npos) return;
      isDone = true;
      base::Json body = base::parseJson(reply.body);
      base::Json& result = body["data"]["Results"]["result"];
      result["coin"] = late;
      result["figuresOrder"] = older;
      reply.body = body.dump();
    });
    road.buy();
    // Long enough for the answer to be taken, which must set nothing back.
    phone.wait(2s);
    EXPECT_EQ(phone.app.player.coins, shown) << road.what;
    EXPECT_EQ(phone.app.headerBar->coins(), shown) << road.what;
    phone.network().mend();
  }
}

// The Eye's answer is lost and the use given up, though the coins were taken; a Shield is bought meanwhile.
// The Eye asked for again is answered with its first figures, which must not take the header back.
TEST_F(Powers, AReplayedUseLeavesALaterBalanceAlone) {
  player.startComputerMatch({.own = "C A T S D O G"});
  player.useUnanswered(Power::Eye);
  player.press("btnCloseInfo");
  player.use(Power::Shield);
  phone.waitFor([&] { return player.state().me().isShielded(); });
  const int afterShield = kPurse - rules::coins::priceOf(Power::Eye) - rules::coins::priceOf(Power::Shield);
  EXPECT_EQ(coins(), afterShield);
  player.use(Power::Eye);
  phone.waitFor([&] { return player.table().letterGrid().isOpen(); }, 30s);
  // Long enough for the replayed figures to take the header back, which they must not.
  phone.wait(5s);
  EXPECT_EQ(coins(), afterShield);
  EXPECT_EQ(phone.app.player.coins, afterShield);
}

// The same, and then the services start again on a copy of their database kept before the Shield: from
// before the Eye too, or with the Eye taken and its answer kept. Either way the Eye asked for again leaves
// the account one Eye poorer than it began, and the header shows that, not the Shield's figures.
class PutBackPowers : public Powers, public testing::WithParamInterface<bool> {};

TEST_P(PutBackPowers, AUseAskedForAgainOnAnEarlierCopyShowsWhatTheAccountHolds) {
  const bool isCopyKeptAfterTheEye = GetParam();
  player.startComputerMatch({.own = "C A T S D O G"});
  if (!isCopyKeptAfterTheEye) world().keepCopy();
  player.useUnanswered(Power::Eye);
  if (isCopyKeptAfterTheEye) world().keepCopy();
  player.press("btnCloseInfo");
  player.use(Power::Shield);
  phone.waitFor([&] { return player.state().me().isShielded(); });
  world().restoreCopy();
  player.use(Power::Eye);
  phone.waitFor([&] { return player.table().letterGrid().isOpen(); }, 30s);
  phone.waitForAnswers();
  EXPECT_EQ(coins(), kPurse - rules::coins::priceOf(Power::Eye));
  EXPECT_EQ(phone.app.player.coins, kPurse - rules::coins::priceOf(Power::Eye));
}

INSTANTIATE_TEST_SUITE_P(, PutBackPowers, testing::Bool(), [](const testing::TestParamInfo<bool>& copy) {
  return copy.param ? "CopyKeptAfterTheEye" : "CopyKeptBeforeTheEye";
});

TEST_F(Powers, AFreshMatchOffersTheChargeAndAChargedCardScoresSix) {
  phone.app.player.selection.language = rules::Language::English;
  player.startComputerMatch();
  phone.waitFor("btnOKCharge");
  player.press("btnNOCharge");
  EXPECT_FALSE(player.state().chargedCard());

  player.startFirstTurn({.own = "A - - - - - -", .opponent = "C T V V V V V"});
  phone.network().dropReply("useSuperCharge");
  player.press("btnOKCharge");
  phone.waitFor("superChargeGlow");
  EXPECT_EQ(coins(), kPurse - 100);
  EXPECT_EQ(player.state().me().row[0].front().value, 6);
}

TEST_F(Powers, AChargedAInCatScores24) {
  // The card is drawn by lot, so the charge is bought in match after match until it falls on the A.
  world().sql("UPDATE players SET coins = 2000");
  for (int tries = 0; tries == 0 || player.state().me().row[1].front().value != 6; ++tries) {
    ASSERT_LT(tries, 20);
    player.startFirstTurn({.own = "C A - - - - -", .opponent = "T V V V V V V"});
    player.press("btnOKCharge");
  }
  player.submit(player.spell("CAT"));
  phone.waitFor([&] { return player.state().me().score > 0; });
  EXPECT_EQ(player.state().me().score, 24);
  EXPECT_FALSE(player.state().chargedCard());
}

TEST_F(Powers, ABoostWithoutAReplyCanOnlyBeAskedForAgain) {
  player.startFirstTurn({});
  phone.network().dropReply("useSuperCharge", 6);
  player.press("btnOKCharge");
  const engine::Alert alert = phone.waitForAlert(60s);
  EXPECT_THAT(alert.message, StartsWith("122 - "));
  EXPECT_THAT(alert.buttons, SizeIs(1));
  phone.answerAlert();
  phone.waitFor("superChargeGlow");
  EXPECT_EQ(coins(), kPurse - 100);
}

// The charge's answer is lost, and the account's other phone spends coins before it is asked for again: the
// answer then comes with its first figures, and the header shows what the account holds now.
TEST_F(Powers, AReplayedBoostShowsTheBalanceAsItStandsNow) {
  player.startFirstTurn({});
  phone.network().dropReply("useSuperCharge", 6);
  player.press("btnOKCharge");
  EXPECT_THAT(phone.waitForAlert(60s).message, StartsWith("122 - "));
  constexpr int kLeftByTheOtherPhone = 24;
  world().sql("UPDATE players SET coins = " + std::to_string(kLeftByTheOtherPhone));
  phone.answerAlert();
  phone.waitFor("superChargeGlow");
  phone.waitForAnswers();
  EXPECT_EQ(coins(), kLeftByTheOtherPhone);
  EXPECT_EQ(phone.app.player.coins, kLeftByTheOtherPhone);
}

TEST_F(Powers, ARefusedBoostCanBeGivenUpWithItsOfferStillOpen) {
  player.startFirstTurn({});
  phone.network().answer("useSuperCharge", {.status = 200, .body = R"({"status":"OK","code":200,"data":{}})"},
                         6);
  player.press("btnOKCharge");
  EXPECT_THAT(phone.waitForAlert(60s).message, StartsWith("121 - "));
  phone.answerAlert(1);
  player.press("btnNOCharge");
  EXPECT_TRUE(player.canMove());
  EXPECT_EQ(coins(), kPurse);
}

TEST_F(Powers, ASwapReplacesTheMarkedLooseCardsAndEndsTheTurn) {
  player.startComputerMatch({.own = "Q DOG Z X V V V", .deck = "ETAOINSRHDLUCM"});
  player.drag(own(4), 0);
  player.press("btnSwap");
  EXPECT_FALSE(phone.sees(match::SwapView::copyId(1)));
  const engine::Point unmarked = phone.find(match::SwapView::copyId(0)).bounds().centre();
  for (const int column : {0, 2, 3, 2}) {
    player.mark(column);
  }
  // The marked copies turn blue where they stand; the one marked twice is plain again.
  EXPECT_EQ(phone.sight().named("obj_cardfront_blue.png").size(), 2U);
  EXPECT_EQ(phone.find(match::SwapView::copyId(0)).bounds().centre(), unmarked);
  phone.tap("btnOKSwap");
  phone.waitFor([&] { return !player.state().isPlayersTurn(); });
  EXPECT_EQ(player.row(Side::Own), "E DOG Z T V V V");
}

TEST_F(Powers, ASuperSwapStaysBoughtUntilItIsUsedAndKeepsTheTurn) {
  player.startComputerMatch({.own = "Q Z X V V V V", .deck = "ETAOINSRHDLUCM"});
  player.state().charge(player.state().me().row[0].front().index);
  player.press("btnSwap");
  player.press("btnSuperSwap");
  player.press("btnOKSwap");

  // A swap that fails for want of a connection leaves the purchase and the charge as they were.
  const rules::Room before = player.room();
  phone.network().setOffline(true);
  player.press("btnSwap");
  EXPECT_FALSE(phone.sees("btnSuperSwap"));
  player.mark(0);
  phone.tap("btnOKSwap");
  phone.waitForAlert(60s);
  phone.network().setOffline(false);
  phone.answerAlert();
  player.waitForTurn();
  EXPECT_EQ(player.room(), before);
  EXPECT_TRUE(phone.sees("superChargeGlow"));

  player.press("btnSwap");
  player.mark(0);
  phone.tap("btnOKSwap");
  phone.waitFor([&] { return player.row(Side::Own).starts_with("E"); });
  player.waitForTurn();
  EXPECT_EQ(player.state().opponent().turnsTaken, before.opponentOf(player.state().playerId()).turnsTaken);
  EXPECT_FALSE(phone.sees("superChargeGlow"));
  EXPECT_EQ(coins(), kPurse - 100);
  player.press("btnSwap");
  EXPECT_TRUE(phone.sees("btnSuperSwap"));
}

using PowerScreenshots = Journey;

TEST_F(PowerScreenshots, PowersAndBoosts) {
  forEachLook([this] {
    Phone& phone = guest();
    const data::Texts& t = phone.t();
    PowerPlayer player(phone);
    phone.app.player.selection.language = rules::Language::English;
    player.startComputerMatch();
    phone.waitUntilStill("btnOKCharge");
    phone.screenshot("charge-offer");
    EXPECT_TRUE(phone.reads(t.TEXT.RIBBONSUPERCHARGE.text));
    EXPECT_TRUE(phone.canReach("btnNOCharge"));
    player.press("btnOKCharge");
    // The glow pulses and never comes to rest: long enough for it to have come in.
    phone.wait(400ms);
    phone.screenshot("charge-glow");
    EXPECT_TRUE(phone.sees("superChargeGlow"));
    EXPECT_FALSE(phone.sees("btnOKCharge"));

    player.press("btnSwap");
    const int single =
        static_cast<int>(std::ranges::find_if(player.state().me().row,
                                              [](const rules::Pile& pile) { return pile.size() == 1; }) -
                         player.state().me().row.begin());
    player.mark(single);
    phone.screenshot("swap");
    EXPECT_TRUE(phone.reads(t.TEXT.INFOSWAP[0].text));
    EXPECT_EQ(phone.sight().named("obj_cardfront_blue.png").size(), 1U);
    EXPECT_TRUE(phone.canReach("btnSuperSwap"));
    phone.tap("btnSuperSwap");
    // The bolt rises off the bar, which is still, for this long.
    phone.wait(700ms);
    phone.screenshot("swap-super");
    EXPECT_TRUE(phone.sees("@@barSuperSwapGrey"));
    EXPECT_FALSE(phone.canReach("btnSuperSwap"));
    player.press("btnCancelSwap");

    // A power that is used up says so.
    player.use(Power::Call);
    player.waitForTurn();
    for (const Power power : rules::kPowers) {
      player.describe(power);
      phone.screenshot("power-" + std::to_string(static_cast<int>(power) + 1));
      EXPECT_TRUE(phone.reads(t.TEXT.TEXTPOWERS[static_cast<int>(power)].INFO));
      EXPECT_EQ(phone.reads(t.TEXT.NOTAVAILABLE.text), power == Power::Call) << static_cast<int>(power);
    }
  });
}

}  // namespace
}  // namespace quillori::test
