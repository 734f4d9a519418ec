#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "EconomyJourney.hpp"
#include "app/Journal.hpp"
#include "app/screens/Economy.hpp"
#include "base/Json.hpp"
#include "match/panels/AdsRotation.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using rules::coins::kNewAccount;
using rules::coins::kRewardedVideo;

constexpr const char* kMusic = "Quillori.";
constexpr const char* kLoad = "/ads/load";

/// On both platforms, whose networks work differently.
class Advertisements : public EconomyJourney, public testing::WithParamInterface<const char*> {
 protected:
  Phone& signIn() {
    switchRotationOn();
    return guest("Anna", {.device = GetParam()});
  }

  /// Takes steps of the rotation, closing what each shows: "*" for an interstitial, an offer's number, or
  /// "-".
  std::string rotate(int steps) {
    std::string shown;
    for (int step = 0; step < steps; ++step) {
      player.table().ads().advance();
      // What the step shows comes a moment later: an offer holds the table's buttons until it does, and an
      // interstitial marks itself as showing while it loads.
      phone.waitFor([&] {
        return phone.sees("interstitial") || offerOnShow() != '-' ||
               (!phone.app.matchAdShowing && player.table().gates.tableButtons.isOpen());
      });
      shown += phone.sees("interstitial") ? '*' : offerOnShow();
      if (shown.back() != '-') phone.tap(shown.back() == '*' ? "adClose" : "ads2BtnClose");
      phone.waitForAnswers();
    }
    return shown;
  }

  char offerOnShow() {
    const auto& offers = phone.t().TEXT.OFFER;
    const auto offer =
        std::ranges::find_if(offers, [&](const auto& texts) { return phone.sees(texts.TITLE[0].text); });
    return offer == offers.end() ? '-' : static_cast<char>('1' + (offer - offers.begin()));
  }

  Phone& phone = signIn();
  TablePlayer player{phone, phone.app};
};

INSTANTIATE_TEST_SUITE_P(Economy, Advertisements, testing::Values("android", "iphone"),
                         [](const auto& device) { return device.param; });

TEST_P(Advertisements, TheMatchsOffersKeepThePricesOfItsStart) {
  const auto catalogue = [](const char* premium) {
    return replyWith(fmt::format(R"({{"Catalog": [{{"ItemId": "premium_x", "DisplayName": "Premium",
        "CustomData": "{{\"index\": \"1\"}}", "VirtualCurrencyPrices": {{"RM": "{}"}}}}]}})",
                                 premium));
  };
  phone.network().answer("myGetCatalog", catalogue("4.99"));
  phone.app.catalogue->fetch();
  phone.waitForAnswers();
  player.startComputerMatch(RoomSketch{});
  // Past the moment after the match's start at which its offers take their prices.
  phone.wait(600ms);
  phone.network().answer("myGetCatalog", catalogue("9.99"));
  phone.app.catalogue->fetch();
  phone.waitForAnswers();
  ASSERT_EQ(phone.app.catalogue->pricePremium().price, "9.99");
  player.table().ads().advance();
  player.table().ads().advance();
  phone.waitFor("ads2BtnClose");
  EXPECT_TRUE(phone.sees("4.99"));
}

// An offer clicks at every press; its close button clicks only when it may close it. What holds the table
// back here stands for any panel or request that would.
TEST_P(Advertisements, AnOffersCloseButtonClicksOnlyWhenItCloses) {
  player.startComputerMatch(RoomSketch{});
  player.table().ads().advance();
  phone.waitFor("adClose");
  phone.tap("adClose");
  player.table().ads().advance();
  phone.waitFor("ads2BtnClose");
  ASSERT_TRUE(phone.sees("ads2BtnClose"));
  const int before = phone.speaker().count("sfx_PressButt");
  {
    const match::Hold busy = player.table().gates.tableButtons.hold();
    phone.tap("ads2BtnClose");
    EXPECT_EQ(phone.speaker().count("sfx_PressButt"), before);
    phone.tap("ads2BtnSubmit");
    EXPECT_EQ(phone.speaker().count("sfx_PressButt"), before + 1);
    // Longer than the offer takes to close, which it must not.
    phone.wait(500ms);
    EXPECT_TRUE(phone.sees("ads2BtnClose"));
  }
  phone.tap("ads2BtnClose");
  EXPECT_EQ(phone.speaker().count("sfx_PressButt"), before + 2);
  phone.waitUntilGone("ads2BtnClose");
  EXPECT_FALSE(phone.sees("ads2BtnClose"));
}

TEST_P(Advertisements, RotateByWhatThePlayerOwns) {
  player.startComputerMatch(RoomSketch{});
  EXPECT_EQ(rotate(12), "*1*2*3*4*5*6");
  phone.app.entitlements.hasDoubler = true;
  EXPECT_EQ(rotate(11), "*1*3*4*5*6*");
  phone.app.entitlements.isAdFree = true;
  EXPECT_EQ(rotate(2), "--");
  phone.app.entitlements = {.isPremium = true, .hasDoubler = true};
  EXPECT_EQ(rotate(2), "--") << "Premium gives what the ad-free item gives, and is not offered to its owner";
  phone.app.entitlements = {.hasDoubler = true};
  EXPECT_EQ(rotate(1), "3") << "The place has moved on meanwhile";
  phone.app.matchAdsOn = false;
  EXPECT_EQ(rotate(1), "-");
  phone.app.matchAdsOn = true;
  EXPECT_EQ(rotate(2), "*1");
}

TEST_P(Advertisements, HoldTheComputerUntilTheyCloseOrFail) {
  player.startComputerMatch({.deck = "ETAOINSRHDLUCMETAOINSRETAOINSRHDLUCMETAOINSR"});
  phone.network().dropRequest([&, loads = 0](const engine::HttpRequest& request) mutable {
    // The second interstitial: Android asks for it as the first closes, iOS when it is due.
    return request.url.ends_with(kLoad) && ++loads == (phone.app.isAndroid() ? 1 : 2);
  });
  for (const char* close : {"adClose", "ads2BtnClose"}) {
    player.playLegalTurn();
    phone.waitFor(close);
    // Long enough for the computer to move, which it must not while the ad is up.
    phone.wait(5s);
    EXPECT_FALSE(player.state().isPlayersTurn()) << close;
    phone.tap(close);
    ASSERT_TRUE(player.waitForTurn());
  }
  const int turns = player.state().opponent().turnsTaken;
  player.playLegalTurn();
  phone.waitFor([&] { return player.state().opponent().turnsTaken > turns; });
  EXPECT_EQ(phone.app.matchAdRotation, 3);
  EXPECT_FALSE(phone.sees("interstitial"));
}

TEST_P(Advertisements, OffersInAMatchSellAndPay) {
  player.startComputerMatch(RoomSketch{});
  const auto takeUp = [&](int position) {
    phone.app.matchAdRotation = position - 1;
    player.table().ads().advance();
    phone.tap("ads2BtnSubmit");
  };
  takeUp(12);
  phone.waitFor([&] { return phone.app.player.coins == kNewAccount + kRewardedVideo; });
  phone.tap("ads2BtnClose");
  takeUp(4);
  phone.tap("sheetConfirm");
  phone.waitFor([&] { return phone.app.entitlements.hasDoubler; });
  phone.tap("ads2BtnClose");
  takeUp(2);
  phone.tap("sheetConfirm");
  phone.waitFor([&] { return phone.app.entitlements.isPremium; });
  phone.tap("ads2BtnClose");
  EXPECT_EQ(rotate(2), "--") << "Premium is free of them";
}

TEST_P(Advertisements, AWatchedVideoPaysOnceAndASkippedOneNothing) {
  openEarnCoin(phone);
  phone.tap("btnCBVideo");
  // Until the video has put the game away, of which the music is the only sign.
  phone.wait(2s);
  EXPECT_EQ(phone.speaker().playing(kMusic), phone.app.isAndroid());
  phone.tap("adClose");
  // Long enough for a grant to come, which a skipped video must not bring.
  phone.wait(10s);
  EXPECT_EQ(storedCoins(phone), kNewAccount);
  EXPECT_TRUE(phone.speaker().playing(kMusic));

  phone.network().dropReply("addCoinsForCBVideoRewards");
  phone.tap("btnCBVideo");
  phone.waitFor([&] { return phone.app.headerBar->coins() == kNewAccount + kRewardedVideo; });
  EXPECT_EQ(storedCoins(phone), kNewAccount + kRewardedVideo);
  phone.tap("bHeaderBack");
  phone.waitForLobby();
}

// The grant's answer is lost, and the account's other phone spends coins before it is sent again: the
// answer then comes with its first figures, and the header shows what the account holds now.
TEST_P(Advertisements, AReplayedGrantShowsTheBalanceAsItStandsNow) {
  openEarnCoin(phone);
  phone.network().dropReply("addCoinsForCBVideoRewards", engine::kForever);
  phone.tap("btnCBVideo");
  phone.waitForAlert(2min);
  constexpr int kLeftByTheOtherPhone = 24;
  world().sql("UPDATE players SET coins = " + std::to_string(kLeftByTheOtherPhone));
  phone.network().mend();
  phone.answerAlert();
  phone.waitFor([&] { return phone.network().count("addCoinsForCBVideoRewards") >= 2; }, 3min);
  // Long enough for a second grant to come.
  phone.wait(30s);
  EXPECT_EQ(storedCoins(phone), kLeftByTheOtherPhone) << "paid once";
  EXPECT_EQ(phone.app.headerBar->coins(), kLeftByTheOtherPhone);
  EXPECT_EQ(phone.app.player.coins, kLeftByTheOtherPhone);
}

// The grant's answer was read by the services before a later change whose balance the phone shows already:
// it sets nothing back.
TEST_P(Advertisements, AGrantReadBeforeALaterChangeSetsNoBalanceBack) {
  openEarnCoin(phone);
  const int shown = phone.app.player.coins;
  const std::int64_t older = phone.app.player.figuresTaken.coins - 1;
  ASSERT_GE(older, 0);
  phone.network().tamper([&](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.body.find("addCoinsForCBVideoRewards") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"]["balance"] = {{"Balance", shown + 1000}, {"figuresOrder", older}};
    reply.body = body.dump();
  });
  phone.tap("btnCBVideo");
  phone.waitFor(
      [&] {
        const auto grants = phone.network().requests("addCoinsForCBVideoRewards");
        return !grants.empty() && grants.back().reply;
      },
      3min);
  // Long enough for the answer to be taken, which must set nothing back.
  phone.wait(2s);
  EXPECT_EQ(phone.app.headerBar->coins(), shown);
  EXPECT_EQ(phone.app.player.coins, shown);
}

// The grant's answer is lost, and the phone lies asleep, the game open, for longer than the services keep
// the answer: it is paid once, not again on waking, as it would be were it sent again.
TEST_P(Advertisements, AGrantAnsweredUnheardIsNotPaidAgainAfterAMonthAsleep) {
  openEarnCoin(phone);
  phone.network().dropReply("addCoinsForCBVideoRewards", engine::kForever);
  phone.tap("btnCBVideo");
  const engine::Alert alert = phone.waitForAlert(2min);
  phone.answerAlert(alert.cancelIndex());
  ASSERT_EQ(storedCoins(phone), kNewAccount + kRewardedVideo);
  phone.network().setOffline(true);
  phone.leaveFor(std::chrono::days(31));
  phone.network().mend();
  // Long enough for the journal's next rounds, which must not send it.
  phone.wait(3min);
  EXPECT_EQ(storedCoins(phone), kNewAccount + kRewardedVideo) << "paid once";
}

// The grant never reaches the services, and the phone lies asleep at its alert for longer than they keep an
// answer: Retry may no longer send it, but the screen must not go on waiting for it.
TEST_P(Advertisements, AGrantRetriedAfterAMonthAsleepLeavesNothingWaiting) {
  openEarnCoin(phone);
  phone.network().dropRequest("addCoinsForCBVideoRewards", engine::kForever);
  phone.tap("btnCBVideo");
  phone.waitForAlert(2min);
  phone.network().setOffline(true);
  phone.leaveFor(std::chrono::days(31));
  phone.network().setOffline(false);
  phone.network().mend();
  phone.wait(5s);
  ASSERT_NE(phone.alert(), nullptr);
  phone.answerAlert(0);
  phone.wait(3min);
  phone.waitForAnswers();
  EXPECT_EQ(storedCoins(phone), kNewAccount) << "a grant older than its answer is not sent";
  EXPECT_FALSE(phone.app.engine.activityIndicator()) << "nothing is on its way";
  EXPECT_EQ(phone.alert(), nullptr) << "nothing is told as paid";

  // The screen still offers a video, and the next one is paid once.
  phone.tap("btnCBVideo");
  phone.waitFor([&] { return phone.app.headerBar->coins() == kNewAccount + kRewardedVideo; }, 3min);
  phone.wait(1min);
  EXPECT_EQ(storedCoins(phone), kNewAccount + kRewardedVideo);
  EXPECT_EQ(phone.app.headerBar->coins(), kNewAccount + kRewardedVideo);
}

// The grant is owed from the video's end, and outlives the alert, the screen and the process.
TEST_P(Advertisements, AVideoWatchedAsTheConnectionGoesIsPaidWhenItComesBack) {
  for (const bool isClosed : {false, true}) {
    SCOPED_TRACE(isClosed ? "the game closed meanwhile" : "the game left open");
    Phone& watcher = isClosed ? guest("Bo", {.device = GetParam()}) : phone;
    openEarnCoin(watcher);
    watcher.tap("btnCBVideo");
    watcher.waitFor("adClose");
    watcher.network().setOffline(true);
    watcher.waitForAlert(2min);
    EXPECT_TRUE(watcher.sees(watcher.t().messages.noConnection));
    watcher.answerAlert();
    if (isClosed) restart(watcher);
    watcher.network().setOffline(false);
    watcher.waitFor([&] { return watcher.app.headerBar->coins() == kNewAccount + kRewardedVideo; }, 3min);
    // Long enough for a second grant to come.
    watcher.wait(3min);
    EXPECT_EQ(storedCoins(watcher), kNewAccount + kRewardedVideo) << "paid once";
  }
}

// Ann watches a video on her pocket phone as its connection goes, and one on her tablet meanwhile: each
// grant is paid once, the pocket's when its connection is back.
TEST_F(EconomyJourney, VideosWatchedOnTwoPhonesOfOneAccountArePaidOnceEach) {
  world().newAccount("ann", "secret1");
  const auto annsPhone = [this](std::uint64_t seed) -> Phone& {
    Phone& phone = newPhone({.seed = seed, .record = [](PlayerRecord& record) {
                               record.needsHelp = false;
                               record.hasAskedPushPermission = true;
                             }});
    phone.signIn("ann", "secret1");
    phone.waitForLobby();
    openEarnCoin(phone);
    return phone;
  };
  Phone& pocket = annsPhone(1);
  Phone& tablet = annsPhone(2);
  pocket.tap("btnCBVideo");
  pocket.waitFor("adClose");
  pocket.network().setOffline(true);
  EXPECT_EQ(pocket.waitForAlert(2min).message, pocket.t().messages.noConnection);
  pocket.answerAlert();

  tablet.tap("btnCBVideo");
  tablet.waitFor([&] { return tablet.app.headerBar->coins() == kNewAccount + kRewardedVideo; }, 1min);
  pocket.network().setOffline(false);
  pocket.waitFor([&] { return pocket.app.headerBar->coins() == kNewAccount + 2 * kRewardedVideo; }, 3min);
  // Long enough for a second grant to come.
  pocket.wait(3min);
  EXPECT_EQ(storedCoins(tablet), kNewAccount + 2 * kRewardedVideo);
  EXPECT_THAT(pocket.app.player.journal, testing::IsEmpty());
}

TEST_F(EconomyJourney, ARowThatHasPaidLosesItsRewardAtTheNextVisit) {
  Phone& phone = guest();
  openEarnCoin(phone);
  const std::size_t pictures = phone.pictures().size();
  EXPECT_EQ(std::ssize(phone.sight().named("obj_reward.png")), 4);
  phone.tap("btnLikeTwitter");
  phone.answerAlert(1);
  phone.waitFor([&] { return phone.app.player.coins == kNewAccount + rules::coins::kFollow; }, 60s);
  phone.answerAlert();
  phone.tap("bHeaderBack");
  openEarnCoin(phone);
  EXPECT_EQ(std::ssize(phone.sight().named("obj_reward.png")), 3);
  EXPECT_EQ(phone.pictures().size(), pictures - 1) << "Nothing takes its place";
}

TEST_F(EconomyJourney, WithoutAVideoAndroidLoadsOneAndIosSaysSo) {
  Phone& android = guest();
  openEarnCoin(android);
  android.network().dropRequest(kLoad);
  android.tap("btnCBVideo");
  const int loads = android.network().count(kLoad);
  android.tap("adClose");
  android.waitForRequests(kLoad, loads + 1);
  android.waitForAnswers();
  android.tap("btnCBVideo");
  // Long enough for a video or an alert to come, which neither does.
  android.wait(1s);
  EXPECT_FALSE(android.sees("rewardedVideo"));
  EXPECT_EQ(android.alert(), nullptr);
  android.tap("btnCBVideo");
  android.waitFor("rewardedVideo");

  Phone& iphone = guest("Bo", {.device = "iphone"});
  openEarnCoin(iphone);
  iphone.network().setOffline(true);
  iphone.tap("btnCBVideo");
  EXPECT_EQ(iphone.waitForAlert().message, iphone.t().messages.noVideo);
}

// Videos owed beyond what the journal holds push out the oldest, on the device and in its save file. Each
// is paid once the connection is back: the kept ones from the journal, and the oldest by the send that was
// already on its way, which being pushed out does not stop.
TEST_F(EconomyJourney, VideosOwedBeyondTheJournalsBoundKeepTheNewestAndPayEachOnce) {
  Phone& phone = guest();
  phone.network().setOffline(true);
  const auto oweVideo = [&] {
    phone.app.journal->owe(Owed::VideoReward, services::Action::PayRewardedVideo, {});
  };
  oweVideo();
  const std::string oldest = phone.app.journal->debts().front().key;
  for (std::size_t owed = 1; owed <= Journal::kMaxDebts; ++owed) {
    oweVideo();
  }
  const std::vector<Debt>& debts = phone.app.journal->debts();
  ASSERT_EQ(debts.size(), Journal::kMaxDebts);
  EXPECT_TRUE(std::ranges::none_of(debts, [&](const Debt& debt) { return debt.key == oldest; }));
  EXPECT_EQ(nlohmann::json::parse(phone.app.player.journal).size(), Journal::kMaxDebts);

  phone.network().setOffline(false);
  phone.waitFor([&] { return phone.app.journal->debts().empty(); }, 5min);
  // Long enough for any video to be paid twice.
  phone.wait(1min);
  EXPECT_EQ(storedCoins(phone), kNewAccount + static_cast<int>(Journal::kMaxDebts + 1) * kRewardedVideo);
}

}  // namespace
}  // namespace quillori::test
