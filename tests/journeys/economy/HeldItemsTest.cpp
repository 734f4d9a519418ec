#include <nlohmann/json.hpp>

#include "EconomyJourney.hpp"
#include "app/screens/Economy.hpp"
#include "base/Json.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using rules::coins::kNewAccount;
using testing::ElementsAre;
using testing::Field;
using testing::Optional;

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
    phone.wait(1500ms);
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
  third.waitForLobby();
  third.wait(1500ms);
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
    second.wait(1s);
    EXPECT_FALSE(second.sees(held));
    EXPECT_EQ(second.network().count(kPayment), 0);
    EXPECT_FALSE(second.engine().activityIndicator());
    EXPECT_EQ(storedCoins(second), kNewAccount);
  }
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
         phone.wait(2s);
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
  };
  for (const auto& [road, steps] : roads) {
    SCOPED_TRACE(road);
    Phone& anna = guest(road);
    steps(anna);
    anna.wait(1s);
    EXPECT_EQ(anna.app.headerBar->coins(), storedCoins(anna));
    EXPECT_EQ(anna.app.player.coins, storedCoins(anna));
    EXPECT_FALSE(anna.app.entitlements.isPremium);
  }
}

// The check before the payment sheet meets a blink of the connection, so the sheet opens for what premium,
// bought on the first phone, already gives. The services refuse it and nothing is taken; Google's store
// then says that the player has it, and the other two hand it over as theirs do.
TEST_F(HeldItems, AHeldItemWhoseCheckMetABlinkIsRefusedAndThenShownHeld) {
  for (const char* device : {"android", "amazon", "iphone"}) {
    SCOPED_TRACE(device);
    const Account anna = world().newAccount(device);
    Phone& first = phoneOf(anna);
    Phone& second = phoneOf(anna, {.device = device});
    first.waitForLobby();
    second.waitForLobby();
    openStore(second);
    buyPremium(first);
    second.network().dropRequest(kRefresh);
    second.tap("btnAddFree");
    second.tap("sheetConfirm");
    second.wait(1s);
    if (std::string_view(device) == "android") {
      EXPECT_EQ(second.waitForAlert().message, second.t().messages.purchasesRestored);
      second.answerAlert();
    }
    EXPECT_EQ(second.alert(), nullptr);
    EXPECT_THAT(
        second.network().requests(kPayment),
        ElementsAre(Field(&Network::Record::reply, Optional(Field(&engine::HttpResponse::status, 400)))));
    EXPECT_FALSE(second.sees("btnAddFree"));
    EXPECT_TRUE(second.app.entitlements.isPremium);
    EXPECT_FALSE(second.engine().activityIndicator());
  }
}

TEST_F(HeldItems, AHouseAdThatSellsWhatPremiumGivesIsNotShown) {
  Phone& anna = guest("Anna");
  buyPremium(anna);
  promote({.product = "iap_vx_1_017"});
  restart(anna);
  anna.waitForLobby();
  anna.wait(2s);
  EXPECT_FALSE(anna.sees("btnAdsSpcPromo"));

  // A player without premium is shown it.
  Phone& bo = guest("Bo");
  bo.wait(1s);
  EXPECT_TRUE(bo.sees("btnAdsSpcPromo"));
}

}  // namespace
}  // namespace quillori::test
