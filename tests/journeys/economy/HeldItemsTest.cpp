#include <functional>

#include <nlohmann/json.hpp>

#include "EconomyJourney.hpp"
#include "app/screens/Economy.hpp"
#include "base/Json.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using rules::coins::kNewAccount;

/// Whatever premium gives, and premium itself.
constexpr std::array kPremiumGives{"btnAddFree", "btnBGFree", "btnRoomsFree", "btnPremium"};

/// Anna's two phones, both in the lobby.
class HeldItems : public EconomyJourney {
 protected:
  struct Phones {
    Phone& first;
    Phone& second;
  };

  Phones twoPhonesOf(const Account& account) {
    Phones phones{phoneOf(account), phoneOf(account)};
    phones.first.waitForLobby();
    phones.second.waitForLobby();
    return phones;
  }

  static void buyPremium(Phone& phone) {
    phone.waitForLiveLobby();
    phone.tap("btnUpgrade");
    buy(phone, "btnShopPremiumGold");
    ASSERT_TRUE(phone.app.entitlements.isPremium);
  }

  /// Makes the next answer whose request names `call` a replay of older holdings: more coins, and premium.
  static void replayOlderHoldings(Phone& phone, std::string call) {
    phone.network().tamper(
        [call, isDone = false](const engine::HttpRequest& request, engine::HttpResponse& reply) mutable {
          if (isDone || request.body.find(call) == std::string::npos) return;
          isDone = true;
          base::Json body = base::parseJson(reply.body);
          body["replayed"] = true;
          body["data"]["Results"]["coin"] = kOlderCoins;
          body["data"]["Results"]["isPremium"] = 1;
          reply.body = body.dump();
        });
  }

  static constexpr int kOlderCoins = 9000;

  static void expectSellsOnlyTheDoublerAndCoins(Phone& phone) {
    for (const char* held : kPremiumGives)
      EXPECT_FALSE(phone.sees(held)) << held;
    EXPECT_TRUE(phone.sees("btnTripller"));
    EXPECT_TRUE(phone.sees("200 coins"));
  }
};

TEST_F(HeldItems, EveryPhoneOfTheAccountSeesWhatPremiumGives) {
  const Account anna = world().newAccount("Anna");
  const auto [first, second] = twoPhonesOf(anna);
  buyPremium(first);
  openStore(second);
  expectSellsOnlyTheDoublerAndCoins(second);

  Phone& third = phoneOf(anna, {.device = "iphone"});
  third.waitForLiveLobby();
  third.waitForAnswers();
  EXPECT_FALSE(third.sees("btnUpgrade"));
  EXPECT_THAT(third.app.player.unlockedBackgrounds, testing::Each(true));
  EXPECT_TRUE(third.app.entitlements.hasHundredMatches);
  openStore(third);
  expectSellsOnlyTheDoublerAndCoins(third);
  EXPECT_EQ(storedCoins(third), kNewAccount);
}

// The second phone's store was open before the first bought premium. A tap asks the services first, and no
// payment sheet opens.
TEST_F(HeldItems, AnItemThatAStoreOpenSinceBeforeStillOffersIsNotSold) {
  for (const char* held : kPremiumGives) {
    SCOPED_TRACE(held);
    const auto [first, second] = twoPhonesOf(world().newAccount(held));
    openStore(second);
    buyPremium(first);
    ASSERT_TRUE(second.sees(held));
    second.network().forgetRequests();
    second.tap(held);
    EXPECT_EQ(second.waitForAlert().message, second.t().messages.purchasesRestored);
    EXPECT_FALSE(second.sees("sheetConfirm"));
    second.answerAlert();
    second.waitForAnswers();
    EXPECT_FALSE(second.sees(held));
    EXPECT_EQ(second.network().count(kPayment), 0);
    EXPECT_FALSE(second.engine().activityIndicator());
    EXPECT_EQ(storedCoins(second), kNewAccount);
  }
}

// The second phone's payment sheet is open when the first buys premium, so the sale reaches the services
// after the question before it was answered: they refuse it, paying nothing out, and the phone says it is the
// player's already.
TEST_F(HeldItems, ASaleOvertakenByPremiumOnTheOtherPhoneIsRefused) {
  const auto [first, second] = twoPhonesOf(world().newAccount("Anna"));
  openStore(second);
  second.tap("btnAddFree");
  second.waitFor("sheetConfirm");
  buyPremium(first);
  second.network().forgetRequests();
  second.tap("sheetConfirm");
  EXPECT_EQ(second.waitForAlert().message, second.t().messages.purchasesRestored);
  second.answerAlert();
  second.waitForAnswers();
  const auto payments = second.network().requests(kPayment);
  ASSERT_EQ(payments.size(), 1U);
  ASSERT_TRUE(payments[0].reply);
  EXPECT_THAT(payments[0].reply->body, testing::HasSubstr("ItemAlreadyOwned"));
  EXPECT_FALSE(second.sees("btnAddFree"));
  EXPECT_TRUE(second.app.entitlements.isPremium);
  EXPECT_FALSE(second.engine().activityIndicator());
}

// Whatever brings the holdings, an answer replayed to a repeated key has those of its first time, which the
// services have changed since: the phone asks for them afresh and keeps those.
TEST_F(HeldItems, AReplayedAnswerSetsNoHoldingsBack) {
  const struct {
    const char* road;
    std::function<void(Phone&)> steps;
  } roads[] = {
      {"the lobby's load",
       [this](Phone& phone) {
         restart(phone);
         replayOlderHoldings(phone, "getMainscreen");
         phone.waitForLobby();
         phone.waitForAnswers();
       }},
      {"the store's opening",
       [](Phone& phone) {
         replayOlderHoldings(phone, kRefresh);
         openStore(phone);
       }},
      {"a purchase's refresh",
       [](Phone& phone) {
         openStore(phone);
         replayOlderHoldings(phone, kRefresh);
         buy(phone, "$0.99");
       }},
      {"the question before a sale",
       [](Phone& phone) {
         openStore(phone);
         replayOlderHoldings(phone, kRefresh);
         phone.tap("btnAddFree");
         phone.waitFor("sheetConfirm");
         phone.tap("sheetCancel");
       }},
  };
  for (const auto& [road, steps] : roads) {
    SCOPED_TRACE(road);
    Phone& anna = guest(road);
    steps(anna);
    anna.waitForAnswers();
    EXPECT_EQ(anna.app.headerBar->coins(), storedCoins(anna));
    EXPECT_EQ(anna.app.player.coins, storedCoins(anna));
    EXPECT_FALSE(anna.app.entitlements.isPremium);
  }
}

// The question of what the account holds takes the path of every request: a ticket that a new password on
// another phone has ended signs in again, and a reply lost in a blink is asked for again under its key. On
// either road what premium gives is not sold again.
TEST_F(HeldItems, TheQuestionBeforeAPurchaseSignsInAgainAndAsksAgain) {
  const struct {
    const char* road;
    std::function<void(Phone&)> trouble;
  } roads[] = {
      {"an ended ticket", [this](Phone&) { world().sql("DELETE FROM tickets"); }},
      {"a lost reply", [](Phone& phone) { phone.network().dropReply(kRefresh); }},
  };
  for (const auto& [road, trouble] : roads) {
    SCOPED_TRACE(road);
    const auto [first, second] = twoPhonesOf(world().newAccount(road));
    openStore(second);
    buyPremium(first);
    second.network().forgetRequests();
    trouble(second);
    second.tap("btnAddFree");
    EXPECT_EQ(second.waitForAlert(30s).message, second.t().messages.purchasesRestored);
    EXPECT_FALSE(second.sees("sheetConfirm"));
    second.answerAlert();
    EXPECT_EQ(second.network().count(kPayment), 0);
    EXPECT_FALSE(second.engine().activityIndicator());
    EXPECT_EQ(storedCoins(second), kNewAccount);
  }
}

// Without a connection a tap is told at once that the purchase did not go through, as a coin pack's is, and
// nothing opens once the connection is back.
TEST_F(HeldItems, ALastingItemTappedOfflineIsToldAtOnceAndNotKeptForLater) {
  Phone& anna = guest("Anna");
  openStore(anna);
  anna.network().setOffline(true);
  anna.tap("btnAddFree");
  EXPECT_THAT(anna.waitForAlert(5s).message, testing::StartsWith("25 - "));
  anna.answerAlert();
  EXPECT_FALSE(anna.engine().activityIndicator());
  anna.network().setOffline(false);
  // Long enough for a kept purchase to go on, which it must not.
  anna.wait(1min);
  EXPECT_EQ(anna.alert(), nullptr);
  EXPECT_FALSE(anna.sees("sheetConfirm"));
  EXPECT_EQ(anna.network().count(kPayment), 0);
}

// A server that keeps failing the question is told as such once the re-sends are spent: the player may ask
// again or give up, and no payment sheet opens meanwhile.
TEST_F(HeldItems, AQuestionThatKeepsFailingCanBeAskedAgainOrGivenUp) {
  Phone& anna = guest("Anna");
  openStore(anna);
  anna.network().answer(kRefresh, {.status = 500, .body = R"({"status": "ServerError", "code": 500})"},
                        engine::kForever);
  anna.tap("btnAddFree");
  const engine::Alert alert = anna.waitForAlert(60s);
  EXPECT_THAT(alert.message, testing::StartsWith("25 - "));
  EXPECT_NE(alert.message, anna.t().messages.purchaseDidNotGoThrough);
  ASSERT_EQ(alert.buttons.size(), 2U);
  EXPECT_FALSE(anna.engine().activityIndicator());
  anna.network().mend();
  anna.answerAlert(0);
  anna.waitFor("sheetConfirm");
  anna.key(engine::Key::Back);
  anna.waitUntilGone("sheetConfirm");
  anna.waitForAnswers();

  anna.network().answer(kRefresh, {.status = 500, .body = R"({"status": "ServerError", "code": 500})"},
                        engine::kForever);
  anna.tap("btnAddFree");
  anna.waitForAlert(60s);
  anna.answerAlert(1);
  // Long enough for a payment sheet to come, which none must.
  anna.wait(1min);
  EXPECT_EQ(anna.alert(), nullptr);
  EXPECT_FALSE(anna.sees("sheetConfirm"));
  EXPECT_FALSE(anna.engine().activityIndicator());
  EXPECT_EQ(anna.network().count(kPayment), 0);
}

TEST_F(HeldItems, AHouseAdThatSellsWhatPremiumGivesIsNotShown) {
  Phone& anna = guest("Anna");
  buyPremium(anna);
  promote({.product = "iap_vx_1_017"});
  restart(anna);
  anna.waitForLobby();
  // Long enough for the ad to come, as it does for Bo below, which it must not.
  anna.wait(2s);
  EXPECT_FALSE(anna.sees("btnAdsSpcPromo"));

  // A player without premium is shown it.
  Phone& bo = guest("Bo");
  // In less time than Anna was given.
  bo.wait(1s);
  EXPECT_TRUE(bo.sees("btnAdsSpcPromo"));
}

}  // namespace
}  // namespace quillori::test
