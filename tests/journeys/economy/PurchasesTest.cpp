/*
 * Drives simulated phones through buying coins and premium, then compares the balance on the
 * phone, the stored balance, the entitlements and the alerts with what should follow. Tests on
 * EveryStore run once per device name and begin inside an open store; the others build their own
 * phones on EconomyJourney. A test usually prepares the network or the clock first, taps its way
 * through the payment sheet, and then waits before it reads any state. That order matters: a
 * prepared answer must be in place before the tap that sends its request, and coins arrive some
 * time after the payment is confirmed.
 */
#include <fmt/format.h>

#include "EconomyJourney.hpp"
#include "app/screens/Economy.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using rules::coins::kNewAccount;
using testing::StartsWith;

/// The smallest pack, by its price.
constexpr const char* kPack = "$0.99";
// One pack adds 200 coins, so this is the balance after exactly one grant. A pack granted twice
// would leave kNewAccount + 400 and fail the comparison.
constexpr int kWithPack = kNewAccount + 200;

/// The same on each of the three stores, whose reports differ.
class EveryStore : public EconomyJourney, public testing::WithParamInterface<const char*> {
 protected:
  // GoogleTest calls this after the members are initialised, so the phone already exists, and each
  // test body starts with the store open.
  void SetUp() override { openStore(phone); }

  // GetParam() can be used in an initialiser because GoogleTest sets the parameter before it
  // constructs the fixture.
  Phone& phone = guest("Anna", {.device = GetParam()});
};

// The device name becomes the end of the test's name, as in
// Purchases/EveryStore.ACoinPackCanBeBoughtAgainAndAgain/amazon, so the names must be unique and
// made of plain letters or digits. A device added here also needs an entry in the sites map of the
// refresh test below, whose at() throws for an unknown name.
INSTANTIATE_TEST_SUITE_P(Purchases, EveryStore, testing::Values("android", "amazon", "iphone"),
                         [](const auto& device) { return device.param; });

// The second purchase starts from whatever the first one left, so a pack that stayed marked as
// owned would show up here. Two packs must end at kNewAccount + 400, on the phone and in storage
// alike.
TEST_P(EveryStore, ACoinPackCanBeBoughtAgainAndAgain) {
  buy(phone, kPack);
  EXPECT_EQ(phone.app.headerBar->coins(), kWithPack);
  EXPECT_TRUE(isInView(phone, "btnAddFree")) << "The list is back at its top";
  buy(phone, kPack);
  EXPECT_EQ(phone.app.player.coins, kWithPack + 200);
  EXPECT_EQ(storedCoins(phone), kWithPack + 200);
  EXPECT_FALSE(phone.engine().activityIndicator());
}

// Three purchases that bring no coins follow one another on the same phone: a cancelled one, a
// refused one and one without a connection. Each starts from the store list the one before left
// behind, which is why the refusal's alert is answered on the way. The stored balance at the end
// covers all three.
TEST_P(EveryStore, ACancelledPurchaseSaysNothingAndAFailedOneSaysSo) {
  phone.tap(kPack);
  phone.waitFor("sheetCancel");
  phone.key(engine::Key::Back);
  // Long enough for an alert to come, which none does.
  phone.wait(1s);
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_FALSE(phone.engine().activityIndicator());
  EXPECT_EQ(phone.app.navigator().state(), GameState::Store);

  // A 404 is an answer, so the alert opens with 25. A payment whose reply never comes opens with
  // 26 instead, as the next test shows.
  phone.network().answer(kPayment, {.status = 404, .body = R"({"status": "NotFound", "code": 404})"});
  buy(phone, kPack);
  EXPECT_THAT(phone.waitForAlert().message, StartsWith("25 - "));
  phone.answerAlert();

  phone.network().setOffline(true);
  // A bare tap and not buy(), because the alert is expected before any payment sheet could be
  // confirmed.
  phone.tap(kPack);
  EXPECT_THAT(phone.waitForAlert().message, StartsWith("25 - ")) << "It cannot even start";
  EXPECT_FALSE(phone.engine().activityIndicator());
  EXPECT_EQ(storedCoins(phone), kNewAccount);
}

TEST_P(EveryStore, APaymentWhoseAnswerIsLostIsGrantedOnce) {
  // The replies are dropped and not the requests, so the payment can be carried out while the
  // phone hears nothing of it. This goes on until mend().
  phone.network().dropReply(kPayment, engine::kForever);
  buy(phone, kPack);
  EXPECT_THAT(phone.waitForAlert().message, StartsWith("26 - "));
  phone.answerAlert();
  // The pack is tapped again while replies are still being lost, and the connection mends only
  // afterwards. The retry therefore has to settle the payment already made: the balance must come
  // to kNewAccount + 200, not + 400.
  phone.tap(kPack);
  phone.network().mend();
  phone.waitFor([&] { return phone.app.player.coins == kWithPack; });
  // Long enough for any second grant to come.
  phone.wait(10s);
  EXPECT_EQ(storedCoins(phone), kWithPack);
  EXPECT_FALSE(phone.engine().activityIndicator());
}

TEST_P(EveryStore, ARefreshThatKeepsFailingNamesItsStoreAndCanBeRetried) {
  // The alert's number depends on the store, so the expected opening is looked up by the device
  // name.
  const std::map<std::string, std::string> sites{
      {"android", "22 - "}, {"amazon", "06 - "}, {"iphone", "19 - "}};
  // The payment itself is left alone; it is the refresh after it that keeps getting a null body,
  // until mend() is called.
  phone.network().answer(kRefresh, replyWith("null"), engine::kForever);
  phone.tap(kPack);
  phone.tap("sheetConfirm");
  // The wait is given 40 seconds, since the alert comes only after the refresh has gone on
  // failing.
  EXPECT_THAT(phone.waitForAlert(40s).message, StartsWith(sites.at(GetParam())));
  // The coins are paid for by now, but the phone must not show them before a refresh has
  // succeeded.
  EXPECT_EQ(phone.app.player.coins, kNewAccount);
  // The network is mended before the alert is answered, because answering it is what sets off the
  // retry: nothing else is tapped before the coins arrive. In the other order the retry could meet
  // the null answer again.
  phone.network().mend();
  phone.answerAlert();
  phone.waitFor([&] { return phone.app.player.coins == kWithPack; });
}

// Tickets last a week, and a store can stay open for longer.
TEST_F(EconomyJourney, APackBoughtAfterAWeekWithTheStoreOpenIsPaidForOnce) {
  Phone& phone = guest();
  openStore(phone);
  // Eight days and an hour is past the week a ticket lasts, so the ticket from the sign-in has run
  // out while the store stayed on screen.
  world().timeline().skip(std::chrono::days(8) + 1h);
  // The store stays open on the later date before the player buys; then no alert comes.
  phone.wait(10s);
  buy(phone, kPack);
  // Gives a late alert or a second grant time to arrive before the balance is compared with that
  // of a single pack.
  phone.wait(5s);
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_EQ(phone.app.headerBar->coins(), kWithPack);
  EXPECT_EQ(storedCoins(phone), kWithPack);
}

// A password reset on another phone ends every ticket of the account while this one is in the store. The
// payment meets the refusal, signs in again and goes, instead of failing at every try until the store is
// left.
TEST_P(EveryStore, APaymentRefusedForAnEndedTicketSignsInAgainAndGoes) {
  // Kept as a copy, so that it still holds the old ticket when it is compared with the phone's new
  // one at the end.
  const std::string ticket = phone.app.ticket();
  // Empties the whole table, so every account in this world loses its tickets, not just this
  // phone's. The phone is not told and goes on using its old one until it is refused.
  world().sql("DELETE FROM tickets");
  buy(phone, kPack);
  phone.waitFor([&] { return phone.app.player.coins == kWithPack; });
  // The coins alone would not show that the player was left undisturbed; the new sign-in has to
  // happen without an alert.
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_NE(phone.app.ticket(), ticket);
  EXPECT_EQ(storedCoins(phone), kWithPack);
}

// Nothing has been bought, so the expected message is the ordinary one for an empty restore.
// Seeing it shows that the request was answered after the refusal, instead of ending in an error.
TEST_F(EconomyJourney, ARestoreRefusedForAnEndedTicketSignsInAgainAndAnswers) {
  Phone& phone = guest("Anna", {.device = "iphone"});
  phone.tap("btnSetting");
  world().sql("DELETE FROM tickets");
  phone.tap("btnRestore");
  EXPECT_EQ(phone.waitForAlert().message, phone.t().TEXT.NOTHINGTORESTORE);
  EXPECT_FALSE(phone.engine().activityIndicator());
}

// The reply to the payment is lost and the app restarts, so the running app cannot be what
// remembers the purchase on screen. The coins have to be there from the start-up alone, with no
// further tap, and are read once the outstanding answers are in.
TEST_F(EconomyJourney, CoinsPaidForJustBeforeTheConnectionWentAreThereAfterARestart) {
  Phone& phone = guest();
  openStore(phone);
  phone.network().dropReply(kPayment);
  buy(phone, kPack);
  restart(phone);
  phone.waitForLobby();
  phone.waitForAnswers();
  EXPECT_EQ(phone.app.player.coins, kWithPack);
}

TEST_F(EconomyJourney, PurchasesThatAreSwitchedOffSendNothing) {
  Phone& phone = guest("Anna", {.settings = [](Settings& settings) { settings.canMakePurchases = false; }});
  openStore(phone);
  // Clears what opening the store has sent, so that the zero at the end speaks of the tap alone.
  phone.network().forgetRequests();
  phone.tap(kPack);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.purchasesSwitchedOff);
  EXPECT_FALSE(phone.engine().activityIndicator());
  EXPECT_EQ(phone.network().count("/store/"), 0);
}

// On a simulator the order is turned round: the thanks come first, the payment sheet is confirmed
// after that, and the coins follow. The request log is not cleared on the way, so the two zeros at
// the end cover everything since the phone started.
TEST_F(EconomyJourney, TheSimulatorThanksAtOnceBuysAllTheSameAndCallsNoAdvertisingNetworkNorAnalytics) {
  // A simulator has no device id, so no guest account.
  world().newAccount("anna", "secret1");
  Phone& phone =
      newPhone({.record =
                    [](PlayerRecord& record) {
                      // The name and password must match the account made above, as this phone
                      // signs in with them instead of as a guest.
                      record.authentication = {.isSignedIn = true, .userName = "anna", .password = "secret1"};
                      record.needsHelp = false;
                      record.hasAskedPushPermission = true;
                    },
                .settings = [](Settings& settings) { settings.isSimulator = true; }});
  phone.waitForLobby();
  openStore(phone);
  phone.tap(kPack);
  EXPECT_EQ(phone.waitForAlert().message, "200 coins purchased!");
  EXPECT_FALSE(phone.engine().activityIndicator());
  phone.answerAlert();
  phone.tap("sheetConfirm");
  phone.waitFor([&] { return phone.app.player.coins == kWithPack; });

  phone.waitForAnswers();
  phone.tap("btnFreeCoin");
  phone.tap("btnCBVideo");
  // Long enough for a load or a report to go out, which none must.
  phone.wait(1s);
  EXPECT_EQ(phone.network().count("/ads/load"), 0);
  EXPECT_EQ(phone.network().count("/collect"), 0);
}

// Three phones share one account. The first finds nothing to restore, then buys premium from the
// lobby; the second gets it back through the restore button; the third gets a refresh at start-up
// without being asked. The order is essential, since the later phones rely on the first one's
// purchase.
TEST_F(EconomyJourney, PremiumFromTheLobbyClosesItsPopUpAndIsRestoredOnANewPhone) {
  const Account anna = world().newAccount("Anna");
  Phone& first = phoneOf(anna, {.device = "iphone"});
  first.tap("btnSetting");
  first.tap("btnRestore");
  EXPECT_EQ(first.waitForAlert().message, first.t().TEXT.NOTHINGTORESTORE);
  EXPECT_FALSE(first.engine().activityIndicator());
  first.answerAlert();
  first.arriveAt(GameState::SettingsMenu);
  first.tap("bHeaderBack");
  first.tap("btnUpgrade");
  buy(first, "btnShopPremiumGold");
  first.waitUntilGone("rectDarkShadow");
  EXPECT_FALSE(first.sees("rectDarkShadow"));
  EXPECT_FALSE(first.sees("btnUpgrade"));

  Phone& second = phoneOf(anna, {.device = "ipad"});
  second.tap("btnSetting");
  // The phone may already know of the purchase from its start-up. Emptying the entitlements makes
  // sure that the premium seen afterwards came from the restore button.
  second.app.entitlements = {};
  second.tap("btnRestore");
  EXPECT_EQ(second.waitForAlert().message, second.t().messages.purchasesRestored);
  EXPECT_TRUE(second.app.entitlements.isPremium);
  EXPECT_FALSE(second.engine().activityIndicator());

  Phone& third = phoneOf(anna, {.device = "android"});
  third.waitForLobby();
  EXPECT_EQ(third.network().count(kRefresh), 1) << "Google's store restores by itself, without a word";
  EXPECT_EQ(third.alert(), nullptr);
}

TEST_F(EconomyJourney, ARestoreAfterAWeekInTheSettingsFindsWhatWasBought) {
  const Account anna = world().newAccount("Anna");
  Phone& first = phoneOf(anna, {.device = "iphone"});
  first.waitForLobby();
  first.waitForLiveLobby();
  first.tap("btnUpgrade");
  buy(first, "btnShopPremiumGold");
  // An assertion that ends the test, because a restore on the second phone means nothing without
  // this purchase.
  ASSERT_TRUE(first.app.entitlements.isPremium);

  Phone& second = phoneOf(anna, {.device = "ipad"});
  second.tap("btnSetting");
  second.waitForState(GameState::SettingsMenu);
  // The clock moves after the second phone has signed in, so its ticket is more than a week old
  // when the restore is sent.
  world().timeline().skip(std::chrono::days(8) + 1h);
  second.app.entitlements = {};
  second.tap("btnRestore");
  EXPECT_EQ(second.waitForAlert().message, second.t().messages.purchasesRestored);
  EXPECT_TRUE(second.app.entitlements.isPremium);
}

TEST_F(EconomyJourney, PremiumOfferedAgainOnASecondPhoneIsNotSoldAndRestoredWithAWord) {
  const Account anna = world().newAccount("Anna");
  Phone& first = phoneOf(anna);
  // The second phone starts before the purchase, which is how it comes to offer something the
  // account already owns.
  Phone& second = phoneOf(anna);
  first.waitForLobby();
  second.waitForLobby();
  first.waitForLiveLobby();
  first.tap("btnUpgrade");
  buy(first, "btnShopPremiumGold");
  ASSERT_TRUE(first.app.entitlements.isPremium);

  // The second phone's lobby still offers it, but the services are asked before any payment sheet opens.
  second.waitForLiveLobby();
  second.tap("btnUpgrade");
  second.tap("btnShopPremiumGold");
  const engine::Alert told = second.waitForAlert();
  EXPECT_FALSE(second.sees("sheetConfirm"));
  EXPECT_EQ(told.title, second.t().titles.gameName);
  EXPECT_EQ(told.message, second.t().messages.purchasesRestored);
  second.answerAlert();
  EXPECT_TRUE(second.app.entitlements.isPremium);
  EXPECT_FALSE(second.engine().activityIndicator());
  second.waitUntilGone("rectDarkShadow");
  EXPECT_FALSE(second.sees("rectDarkShadow"));
  EXPECT_FALSE(second.sees("btnUpgrade"));
  // The closing proof that nobody paid twice: the second phone has sent no payment request at all.
  EXPECT_EQ(second.network().count(kPayment), 0);
}

TEST_F(EconomyJourney, AnOfferTakesNoTouchWhileItClosesAndSaysBuyNowWithoutAPrice) {
  Phone& phone = phoneOf(world().newAccount("Anna"));
  // Set before the lobby is reached, so that the phone has no prices from the store and the button
  // has to fall back on its words.
  phone.network().dropRequest("/store/products");
  phone.waitForLobby();
  phone.app.offers->showUpgradeOffer();
  phone.waitFor([&] { return phone.canReach("btnCloseUpgradeAds"); });
  EXPECT_TRUE(phone.sees("Buy now"));
  phone.tap("btnCloseUpgradeAds");
  // Tapped straight after the close button, while the pop-up is still on its way out. A touch
  // taken here would open a payment sheet for an offer the player has just turned down.
  phone.tap("btnSubmitUpgradeAds");
  // As long as the pop-up takes to close, and longer: no payment sheet comes.
  phone.wait(400ms);
  EXPECT_FALSE(phone.sees("sheetConfirm"));
  EXPECT_FALSE(phone.sees("rectDarkShadow"));

  // The ignored touch must not leave offers blocked: another pop-up still opens and sells.
  phone.app.offers->showPremiumOffer();
  buy(phone, "btnPurchasePremiumStore");
  EXPECT_TRUE(phone.app.entitlements.isPremium);
}

TEST_F(EconomyJourney,
       ThePremiumPopUpsSellTheFirstPremiumItemAndTheUpgradeOneKeepsItsFirstPriceUntilANewLanguage) {
  // Builds a catalogue reply of two premium items that differ in id and price. Doubled braces are
  // fmt's way to write one brace, and CustomData is JSON inside a JSON string, hence its escaped
  // quotes.
  const auto catalogue = [](const char* first, const char* second) {
    const auto item = [](const char* id, const char* price) {
      return fmt::format(R"({{"ItemId": "{}", "DisplayName": "Premium", "CustomData": "{{\"index\": \"1\"}}",
                              "VirtualCurrencyPrices": {{"RM": "{}"}}}})",
                         id, price);
    };
    return replyWith(
        fmt::format(R"({{"Catalog": [{}, {}]}})", item("premium_a", first), item("premium_b", second)));
  };
  Phone& phone = phoneOf(world().newAccount("Anna"));
  phone.network().answer("myGetCatalog", catalogue("1.99", "2.99"));
  phone.waitForLobby();
  // The second catalogue raises premium_b from 2.99 to 3.49 and lowers premium_a from 1.99 to
  // 1.49. It is set after the lobby has come up, so the fetch below is the one that receives it.
  phone.network().answer("myGetCatalog", catalogue("1.49", "3.49"));
  phone.app.catalogue->fetch();
  phone.waitForAnswers();

  phone.app.offers->showPremiumOffer();
  phone.waitFor([&] { return phone.canReach("btnClosePremiumStore"); });
  // The premium pop-up follows the newest catalogue: premium_a, now at 1.49.
  EXPECT_TRUE(phone.sees("1.49"));
  // Hiding the premium-gold pop-up leaves another one open.
  phone.app.offers->hidePremiumGoldOffer();
  // Longer than a pop-up takes to close.
  phone.wait(400ms);
  EXPECT_TRUE(phone.canReach("btnClosePremiumStore"));
  phone.tap("btnClosePremiumStore");
  phone.waitUntilGone("btnClosePremiumStore");

  phone.app.offers->showUpgradeOffer();
  phone.waitFor([&] { return phone.canReach("btnCloseUpgradeAds"); });
  // The upgrade pop-up sells premium_b and still shows 2.99 from the first catalogue, although
  // 3.49 has been fetched since.
  EXPECT_TRUE(phone.sees("2.99"));
  phone.tap("btnCloseUpgradeAds");
  phone.waitUntilGone("btnCloseUpgradeAds");

  // The pop-ups are made again for a new language, and the upgrade one then sells the latest offer.
  phone.tap("btnSetting");
  phone.waitForState(GameState::SettingsMenu);
  phone.arriveAt(GameState::SettingsMenu);
  phone.tap("btnLanguageSelection");
  phone.waitForState(GameState::AppLanguage);
  phone.tap("butt_lang_2nl1.png");
  phone.arriveAt(GameState::AppLanguage);
  phone.tap("bHeaderBack");
  phone.waitForState(GameState::Lobby);
  phone.app.offers->showUpgradeOffer();
  phone.waitFor([&] { return phone.canReach("btnCloseUpgradeAds"); });
  EXPECT_TRUE(phone.sees("3.49"));
}

}  // namespace
}  // namespace quillori::test
