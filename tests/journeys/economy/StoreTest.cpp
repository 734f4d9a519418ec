/*
 * Checks what the store shows, how its offers change once bought, and how it opens and closes over
 * the lobby or a running match. Tests start from a guest phone, open the store through a helper or
 * by tapping the coin button, and read the objects on screen together with the app's entitlements
 * and request log. StoreOverAMatch adds a computer match that is already under way when the store
 * opens. Catalogue answers are set before the store is opened, because opening it is what asks for
 * them.
 */
#include <nlohmann/json.hpp>

#include "EconomyJourney.hpp"
#include "app/screens/Lobby.hpp"
#include "journeys/newgame/NewGameJourney.hpp"
#include "journeys/panels/Positions.hpp"
#include "rules/Coins.hpp"
#include "support/Games.hpp"

namespace quillori::test {
namespace {

using services::Action;

TEST_F(EconomyJourney, EachSingleOfferLeavesTheStoreOnceBoughtAndUnlocksItsThing) {
  Phone& phone = guest();
  const Account bo = world().newAccount("Bo");
  // Starts as many games as a free account may have, so that one more is refused until the rooms
  // offer is bought.
  for (int game = 0; game < phone.app.entitlements.matchLimit; ++game) {
    startGame(world(), phone.account(), bo);
  }
  // Asks the services and not the phone, so it sees whether the purchase has reached the account.
  const auto mayStartAnother = [&] {
    return world().run(phone.account(), Action::IsPlayerInvitable).results()["playerInvitable"].integer() ==
           1;
  };
  ASSERT_FALSE(mayStartAnother());
  openStore(phone);
  // Even a first background that a save file holds as closed opens with the others.
  phone.app.player.unlockedBackgrounds[0] = false;

  // Each button goes with the entitlement it must switch on, held as a pointer to member. The
  // first entry names std::pair, which gives the braced entries after it their type.
  for (const auto& [button, flag] : {std::pair{"btnAddFree", &Entitlements::isAdFree},
                                     {"btnBGFree", &Entitlements::hasAllBackgrounds},
                                     {"btnRoomsFree", &Entitlements::hasHundredMatches},
                                     {"btnTripller", &Entitlements::hasDoubler}}) {
    SCOPED_TRACE(button);
    EXPECT_FALSE(phone.app.entitlements.*flag);
    EXPECT_TRUE(phone.sees(button));
    buy(phone, button);
    EXPECT_TRUE(phone.app.entitlements.*flag);
    EXPECT_FALSE(phone.sees(button));
  }
  EXPECT_TRUE(isInView(phone, "btnPremium")) << "It has moved up";
  EXPECT_THAT(phone.app.player.unlockedBackgrounds, testing::Each(true));
  EXPECT_TRUE(mayStartAnother());
  // The offers are paid for at the store, so the coin balance has not moved.
  EXPECT_EQ(phone.app.player.coins, rules::coins::kNewAccount);
}

// Premium includes what the three single offers give, so those leave along with it. The doubler is
// not part of it and stays on sale.
TEST_F(EconomyJourney, PremiumLeavesOnlyTheDoublerAndTheCoins) {
  Phone& phone = guest();
  openStore(phone);
  buy(phone, "btnPremium");
  const Entitlements& owned = phone.app.entitlements;
  EXPECT_TRUE(owned.isPremium && owned.isAdFree && owned.hasAllBackgrounds && owned.hasHundredMatches);
  for (const char* gone : {"btnAddFree", "btnBGFree", "btnRoomsFree", "btnPremium"}) {
    EXPECT_FALSE(phone.sees(gone)) << gone;
  }
  EXPECT_TRUE(isInView(phone, "btnTripller"));
  EXPECT_TRUE(phone.sees("200 coins"));
  EXPECT_FALSE(phone.sees("700 coins")) << "Its picture marks it as hidden";
}

TEST_F(EconomyJourney, TheMarkedPacksCarryTheirWordsUnderTheTitleAndByTheLowerRightCorner) {
  Phone& phone = guest();
  openStore(phone);
  const data::ScreenTexts& t = phone.t().TEXT;
  // Measures from the top of a pack's picture down to the middle of its title; a smaller result
  // means a higher title.
  const auto titleDrop = [&](std::string_view picture, std::string_view title) {
    return phone.find(title).bounds().centre().y - phone.find(picture).bounds().top;
  };
  const float plain = titleDrop("obj_storecoin1.png", "200 coins");
  for (const auto& [picture, title, words] :
       {std::tuple{"obj_storecoin4.png", "3,000 coins", &t.RIBBONMOSTPOPULAR},
        {"obj_storecoin7.png", "50,000 coins", &t.RIBBONBESTDEAL}}) {
    SCOPED_TRACE(picture);
    const engine::Box bar = phone.find(picture).bounds();
    const engine::Box name = phone.find(title).bounds();
    // The title moves up to make room for the words, by less than 6 units: with a plain drop of
    // 30, anything between 24 and 30 passes.
    EXPECT_LT(titleDrop(picture, title), plain);
    EXPECT_GT(titleDrop(picture, title), plain - 6) << "Only slightly";

    // The ribbon's words are centred on the bar, may overlap the title by at most 2 units and must
    // end within the bar's upper third.
    const engine::Box under = phone.find(words->ribbon.text).bounds();
    EXPECT_NEAR(under.centre().x, bar.centre().x, 0.5F);
    EXPECT_GE(under.top, name.bottom - 2);
    EXPECT_LT(under.bottom, bar.top + bar.height() / 3);

    // The seal's middle must lie in the right quarter and the lower two fifths. On a bar 300 wide
    // and 100 high, that is within 75 of the right edge and 40 of the bottom.
    const engine::Point corner = phone.find(words->seal.text).bounds().centre();
    EXPECT_GT(corner.x, bar.right - bar.width() / 4);
    EXPECT_GT(corner.y, bar.bottom - bar.height() / 2.5F);
    EXPECT_LT(corner.x, bar.right);
    EXPECT_LT(corner.y, bar.bottom);
  }
}

TEST_F(EconomyJourney, TheDoublerDoublesWhatAMatchPays) {
  Phone& phone = guest();
  openStore(phone);
  buy(phone, "btnTripller");
  TablePlayer player(phone, phone.app);
  player.startComputerMatch(lastTurn(player, 50, 10));
  player.finish();
  phone.waitFor("btnEndContinueClick", 60s);
  phone.tap("btnEndContinueClick");
  // Only the pay for the win is doubled, not the balance the account began with.
  const int expected = rules::coins::kNewAccount + 2 * rules::coins::forBeating(rules::Level::Easy);
  phone.waitFor([&] { return phone.app.headerBar->coins() == expected; });
}

TEST_F(NewGameJourney, ALockedBackgroundOpensWhenItsOfferIsTakenUp) {
  Phone& phone = guest();
  openSinglePlayer(phone);
  phone.tap("btnEasy");
  // The first tap on the tile meets the lock and brings up the offer. The same tap at the end,
  // with the lock gone, starts the match.
  phone.tap(tileOf(3));
  phone.tap("btnSubmitUpgradeAds");
  phone.tap("sheetConfirm");
  phone.tap("btnCloseUpgradeAds");
  phone.waitUntilGone("obj_locked.png");
  phone.tap(tileOf(3));
  phone.waitForState(GameState::BotMatch);
}

TEST_F(EconomyJourney, TheStoreAsksTwiceIgnoresAnEarlyBackAndBuysNothingOnADrag) {
  Phone& phone = guest();
  phone.waitForLiveLobby();
  phone.network().forgetRequests();
  phone.tap("bHeaderCoin");
  phone.waitForState(GameState::Store);
  // ElementsAre fixes the order and the number of calls, so an extra request on opening the store
  // fails here.
  EXPECT_THAT(phone.calls(),
              testing::ElementsAre("getPurchasedItemListener", "myGetCatalog", "myGetCatalog"));
  // Still within the store's entry delay, so the back key is early.
  phone.wait(1s);
  phone.key(engine::Key::Back);
  EXPECT_EQ(phone.app.navigator().state(), GameState::Store);

  EXPECT_TRUE(isInView(phone, "200 coins"));
  const engine::Point button = phone.locate("$0.99");
  // Fifteen points sideways on the price button make this a drag, not a press.
  phone.drag(button, button + engine::Point{15, 0});
  // Long enough for a payment sheet to come, which none does.
  phone.wait(1s);
  EXPECT_FALSE(phone.sees("sheetConfirm"));
  phone.tap("bHeaderBack");
  phone.waitForLobby();
}

TEST_F(EconomyJourney, AStoreLeftBeforeItsShelvesCameStillRefreshesTheOffers) {
  Phone& phone = guest();
  phone.waitForLiveLobby();
  phone.network().forgetRequests();
  phone.network().holdReply("myGetCatalog");
  phone.tap("bHeaderCoin");
  // Waits until the reply is really being held, so the store is left while its first catalogue
  // request is still open.
  phone.waitFor([&] { return phone.network().heldCount() == 1; });
  phone.app.closeCurrentScreen();
  phone.app.lobby->show();
  phone.network().release();
  phone.waitForAnswers();
  // The second request goes out although the store has closed, and the late reply must not bring
  // its screen back.
  EXPECT_EQ(phone.network().count("myGetCatalog"), 2);
  EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
}

TEST_F(EconomyJourney, BrokenCatalogueItemsAreLeftOutAndNameNoFileOfTheirOwn) {
  const auto item = [](const char* id, const char* name, const char* custom) {
    return base::Json{{"ItemId", id},
                      {"DisplayName", name},
                      {"CustomData", custom},
                      {"VirtualCurrencyPrices", {{"RM", 42}}}};
  };
  // Two of the four entries are broken outright: custom data that is not JSON, and a bare number.
  // The last one names a picture by a path and is left out too. The entry for 90 coins stays,
  // despite its unusual id, with its price of 42 and its 15% discount.
  const base::Json catalog{
      item("iap_vx_1_001", "Premium", "{not JSON"), 7,
      item("elsewhere", "90 Coins", R"({"index": "6", "img": "obj_storecoin99.png", "disc": 15})"),
      item("iap_vx_1_007", "80 Coins", R"({"index": "7", "img": "../obj_storecoin1.png"})")};
  Phone& phone = guest();
  // The answers are used in the order they were given: null first, then the catalogue.
  phone.network().answer("myGetCatalog", replyWith("null"));
  phone.network().answer("myGetCatalog", replyWith(base::toText({{"Catalog", catalog}})));
  openStore(phone);
  EXPECT_FALSE(phone.sees("btnPremium"));
  EXPECT_FALSE(phone.sees("80 coins"));
  for (const char* text : {"90 coins", "42", "15%"}) {
    EXPECT_TRUE(phone.sees(text)) << text;
  }
}

TEST_F(EconomyJourney, WithoutAConnectionTheStoreGivesWayToTheLobby) {
  Phone& phone = guest();
  phone.waitForLiveLobby();
  phone.network().setOffline(true);
  phone.tap("bHeaderCoin");
  phone.waitForAlert(40s);
  phone.answerAlert();
  phone.waitForLobby();
}

TEST_F(EconomyJourney, AStoreThatWasStillAskingForItsShelvesOpensOnceTheConnectionIsMended) {
  Phone& phone = guest();
  phone.waitForLiveLobby();
  phone.network().holdReply("myGetCatalog");
  phone.tap("bHeaderCoin");
  // The connection mends with the store's request still unanswered. Nothing is tapped again, so
  // the store has to open by itself.
  phone.network().mend();
  phone.waitFor("btnFreeCoin");
}

// Opens the store from inside a computer match, with a word spelled but not submitted. The row and
// the header's texts are noted before the store covers them, so that a test can compare them
// afterwards.
class StoreOverAMatch : public EconomyJourney {
 protected:
  void SetUp() override {
    player.startComputerMatch(RoomSketch{});
    column = player.spell("CAT");
    row = player.row(match::Side::Own);
    info = phone.headerInfo();
    phone.tap("bHeaderCoinInGame");
    phone.waitForState(GameState::Store);
  }

  Phone& phone = guest();
  // Declared after phone because members are initialised in that order and this one uses it.
  TablePlayer player{phone, phone.app};
  int column = 0;
  std::string row;
  std::array<std::string, 3> info;
};

TEST_F(StoreOverAMatch, ClosesOnTheMatchAsItWas) {
  buy(phone, "$0.99");
  // The store ignores the back key during its entry delay, so the test waits until the screen has
  // settled before it goes back.
  phone.arriveAt(GameState::Store);
  phone.tap("bHeaderBack");
  EXPECT_EQ(phone.app.navigator().state(), GameState::BotMatch);
  EXPECT_EQ(player.row(match::Side::Own), row);
  EXPECT_EQ(phone.headerInfo(), info);
  EXPECT_EQ(phone.app.headerBar->coins(), rules::coins::kNewAccount + 200);
  // Submits the word spelled before the store was opened, which shows that the match can still be
  // played and not just seen.
  player.submit(column);
  phone.waitFor([&] { return player.state().me().score > 0; });
}

TEST_F(StoreOverAMatch, LeavesItForGoodOnTheWayToFreeCoins) {
  phone.tap("btnFreeCoin");
  // Answer 1 stays at the table and answer 0 gives the match up.
  phone.answerAlert(1);
  EXPECT_TRUE(player.isAtTable());
  phone.tap("btnFreeCoin");
  phone.answerAlert(0);
  EXPECT_FALSE(player.isAtTable());
  phone.arriveAt(GameState::EarnCoin);
  phone.network().forgetRequests();
  phone.tap("bHeaderBack");
  phone.waitForLobby();
  EXPECT_EQ(phone.network().count("getMainscreen"), 1);

  // With the match gone, a store opened anew must close on the lobby and not return to the table.
  openStore(phone);
  phone.tap("bHeaderBack");
  phone.waitForLobby();
}

}  // namespace
}  // namespace quillori::test
