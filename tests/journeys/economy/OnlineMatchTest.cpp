/*
 * Plays an online match on an Android phone and an iPhone while advertisements, offers and the
 * store come between the player and the table. The fixture's members start the game and make the
 * phone, then SetUp walks from the lobby to the table and waits for the turn, so each test begins
 * with Anna to move. The tests then set the ad rotation or open the store from the header, and
 * check that the match, the lobby and the way back are as they should be.
 */
#include "EconomyJourney.hpp"
#include "match/panels/AdsRotation.hpp"
#include "support/Games.hpp"

namespace quillori::test {
namespace {

/// Anna is to move against Bo, with the rotation on.
class OnlineEconomy : public EconomyJourney, public testing::WithParamInterface<const char*> {
 protected:
  // Runs while the members are being initialised. The rotation is switched on and the game is
  // running before the phone is made, so its first lobby can list the match.
  Phone& sitDown() {
    switchRotationOn();
    roomId = runningGame(world(), anna, bo);
    return phoneOf(anna, {.device = GetParam()});
  }

  void SetUp() override {
    phone.waitForLobby();
    phone.waitForLiveLobby();
    phone.tap("Playing with Bo");
    phone.waitFor([&] { return player.isAtTable(); });
    ASSERT_TRUE(player.waitForTurn());
  }

  // The order of these members matters: sitDown reads both accounts and fills roomId, so all three
  // must be declared before phone, and player needs the phone.
  const Account anna = world().newAccount("Anna");
  const Account bo = world().newAccount("Bo");
  std::string roomId;
  Phone& phone = sitDown();
  TablePlayer player{phone, phone.app};
};

INSTANTIATE_TEST_SUITE_P(Economy, OnlineEconomy, testing::Values("android", "iphone"),
                         [](const auto& device) { return device.param; });

TEST_P(OnlineEconomy, ALongAdvertisementDoesNotReloadTheMatch) {
  player.playLegalTurn();
  phone.waitFor("adClose");
  // Longer than the absence after which a match is renewed.
  phone.wait(61s);
  phone.network().forgetRequests();
  phone.tap("adClose");
  // Long enough for a renewal to go out, which none must.
  phone.wait(1s);
  // getVersion is the request that tells of a renewal; the test below counts one after a real
  // absence.
  EXPECT_EQ(phone.network().count("getVersion"), 0);
  EXPECT_EQ(phone.app.navigator().state(), GameState::OnlineMatch);
}

TEST_P(OnlineEconomy, AnInterstitialThatCannotBeHadLeavesALongAbsenceToRenewTheMatch) {
  const auto showInterstitial = [&] {
    // The rotation goes on by one from the place set here, so this asks for its first place. The
    // wait also ends when the attempt is given up, as no picture comes then.
    phone.app.matchAdRotation = 0;
    player.table().ads().advance();
    phone.waitFor([&] { return phone.sees("interstitial") || !phone.app.matchAdShowing; }, 30s);
  };
  phone.network().dropRequest("/ads/load", engine::kForever);
  if (phone.app.isAndroid()) {
    // Its network shows the one it loaded at the start, and cannot load the next.
    showInterstitial();
    phone.tap("adClose");
  }
  showInterstitial();
  ASSERT_FALSE(phone.sees("interstitial"));
  phone.network().forgetRequests();
  // An ad that never came must not pass for one still showing, or this absence would be excused
  // like the long advertisement above.
  phone.leaveFor(2min);
  phone.waitForAnswers();
  EXPECT_EQ(phone.network().count("getVersion"), 1);
}

TEST_P(OnlineEconomy, AnOfferClosesByItselfOnceItHasBeenTakenUp) {
  const auto showOffer = [&](int position) {
    // Advancing adds one, so the place before is set: for offer 12 the rotation starts from 11.
    phone.app.matchAdRotation = position - 1;
    player.table().ads().advance();
  };
  showOffer(12);
  phone.tap("ads2BtnSubmit");
  phone.waitUntilGone("ads2BtnClose");
  showOffer(4);
  buy(phone, "ads2BtnSubmit");
  EXPECT_TRUE(player.canMove());
}

TEST_P(OnlineEconomy, TheStoreReturnsToTheMatchAndFreeCoinsToALobbyThatKnowsOfIt) {
  // The store asks the services what the account holds.
  world().sql(fmt::format("UPDATE players SET ad_free = 1 WHERE id = '{}'", phone.app.playerId()));
  // Set on the phone as well as in the database, so that the store's answer agrees with it.
  // Without ads, no interstitial covers the table after the turn played below.
  phone.app.entitlements.isAdFree = true;
  phone.tap("bHeaderCoinInGame");
  phone.waitForState(GameState::Store);
  phone.arriveAt(GameState::Store);
  phone.tap("bHeaderBack");
  player.playLegalTurn();
  phone.waitFor([&] { return !player.state().isPlayersTurn() && phone.app.headerBar->answers(); });
  ASSERT_FALSE(player.state().isPlayersTurn());

  phone.tap("bHeaderCoinInGame");
  phone.tap("btnFreeCoin");
  EXPECT_FALSE(player.isAtTable());
  phone.arriveAt(GameState::EarnCoin);
  phone.tap("bHeaderBack");
  phone.waitForLobby();
  // Anna has moved and it is Bo's turn, so a lobby that still listed the match as hers would be
  // showing the state from before her move.
  EXPECT_THAT(phone.app.turnQueue.playersTurn, testing::IsEmpty());
}

TEST_P(OnlineEconomy, AMatchThatEndsUnderTheStoreTakesTheStoresWayBackWithIt) {
  phone.tap("bHeaderCoinInGame");
  phone.waitForState(GameState::Store);
  resignGame(world(), bo, roomId);
  phone.waitForAlert(30s);
  phone.answerAlert();
  phone.waitForLiveLobby();

  // This store is opened from the lobby, so Back must lead there and not to the match that ended
  // under the earlier one.
  phone.tap("bHeaderCoin");
  phone.waitForState(GameState::Store);
  phone.arriveAt(GameState::Store);
  phone.tap("bHeaderBack");
  phone.waitForLobby();
  EXPECT_TRUE(phone.canReach("btnSetting"));
  phone.screenshot("storeBackAfterAMatchEndedUnderIt");
}

}  // namespace
}  // namespace quillori::test
