#include "EconomyJourney.hpp"
#include "app/screens/Economy.hpp"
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
