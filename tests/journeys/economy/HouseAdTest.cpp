/*
 * Drives phones through the life of an advertisement picture laid over the lobby: its countdown,
 * what a tap leads to, the ways it closes, and the records that bring none. A test sets the
 * promotion before it makes the phone, because the phone asks for the ad on its way into the
 * lobby. From there it taps, leaves, resumes or presses Back, and checks both the picture and
 * whether the lobby's buttons can be reached, since the picture covers them while it is up. The
 * last test answers the ad request itself instead of promoting.
 */
#include <nlohmann/json.hpp>

#include "EconomyJourney.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "support/Games.hpp"

namespace quillori::test {
namespace {

using HouseAdJourney = EconomyJourney;

constexpr const char* kPicture = "btnAdsSpcPromo";

TEST_F(HouseAdJourney, CountsDownOverTheLobbyAndStaysWhenTheTimeIsUp) {
  promote({}, 70s);
  Phone& phone = guest();
  const std::vector<std::string> calls = phone.calls();
  // Matched as one unbroken run, so other calls may come before or after these six but none in
  // between. The ad is asked for twice before the lobby itself is read.
  const std::vector<std::string> way{"myGetCatalog", "isMyAds",  "getMyAds",
                                     "isMyAds",      "getMyAds", "getMainscreen"};
  EXPECT_FALSE(std::ranges::search(calls, way).empty()) << testing::PrintToString(calls);

  // Waiting for a given figure first takes the loading time out of the sums. From 01:01, one
  // second gives 01:00, another gives 59 without its minutes, fifty more give 09, and the last
  // nine bring it to zero, where the countdown goes.
  phone.waitFor("01:01");
  // The countdown's steps are the claim.
  phone.wait(1s);
  EXPECT_TRUE(phone.sees("01:00"));
  phone.wait(1s);
  EXPECT_TRUE(phone.sees("59"));
  phone.wait(50s);
  EXPECT_TRUE(phone.sees("09"));
  phone.wait(9s);
  EXPECT_FALSE(phone.sees("countdown"));
  // The picture outlives its countdown, so there is still a close button to tap.
  phone.tap("BClose");
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));

  // By now the 70 seconds are over: the lobby that loads on the return must neither fetch the
  // picture nor show it.
  phone.network().forgetRequests();
  phone.leaveFor(2min);
  phone.waitForLobby();
  EXPECT_EQ(phone.network().count("house_ad.png"), 0);
  EXPECT_FALSE(phone.sees(kPicture));
}

// Each promotion is followed by a new guest, whose first lobby takes it up. Kind 1 leads to
// another app's package, a product opens its purchase, and the default promotion leads to the
// store.
TEST_F(HouseAdJourney, ATapDoesWhatItsKindSays) {
  promote({.kind = 1, .androidPackage = "com.example.puzzles"});
  Phone& anna = guest("Anna");
  anna.tap(kPicture);
  EXPECT_TRUE(anna.sees("com.example.puzzles"));
  anna.tap("sheetConfirm");
  EXPECT_FALSE(std::filesystem::is_empty(anna.engine().areas().documents / "outbox"));
  EXPECT_TRUE(anna.canReach("btnSinglePlayer"));

  promote({.product = "iap_vx_1_017"});
  Phone& bo = guest("Bo");
  buy(bo, kPicture);
  EXPECT_TRUE(bo.app.entitlements.isAdFree);

  promote({});
  Phone& cas = guest("Cas");
  cas.tap(kPicture);
  cas.waitForState(GameState::Store);
  // The store may still be moving when its state is reached, hence the wait. Premium in view with
  // the ad-free item out of view shows that the store opened at premium.
  cas.waitFor([&] { return isInView(cas, "btnPremium"); });
  EXPECT_TRUE(isInView(cas, "btnPremium"));
  EXPECT_FALSE(isInView(cas, "btnAddFree"));
}

TEST_F(HouseAdJourney, AKindOfItsOwnOnlyClosesAndIsReportedAsItCame) {
  // The product is the one that Bo could buy above, so it is the kind alone that keeps the payment
  // sheet away.
  promote({.kind = 7, .product = "iap_vx_1_017"});
  Phone& phone = guest();
  phone.network().forgetRequests();
  phone.tap(kPicture);
  // Long enough for a payment sheet to come, which none does.
  phone.wait(1s);
  EXPECT_FALSE(phone.sees(kPicture));
  EXPECT_FALSE(phone.sees("sheetConfirm"));
  EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
  EXPECT_EQ(phone.network().count(kPayment), 0);
  // %3A is an encoded colon, so the report reads promo:btnAdsSpcPromo:7. The closing & ends the
  // value, which keeps a kind such as 70 from matching.
  EXPECT_EQ(phone.network().count("ea=promo%3AbtnAdsSpcPromo%3A7&"), 1);
}

TEST_F(HouseAdJourney, CanBeClosedAfterAResumeAFullLoadOrWithItsButtonOffTheScreen) {
  promote({.closeX = 3, .closeY = -4});
  Phone& phone = guest();
  phone.leaveFor(2min);
  phone.waitForLobby();
  // A full load on top of the one that the resume brought: the ad must still close with a single
  // tap.
  phone.app.lobby->loadLobby();
  phone.waitFor(kPicture);
  // Its close button clicks, and it goes at once but counts as shown a moment.
  EXPECT_TRUE(phone.sees(kPicture));
  phone.speaker().clear();
  phone.tap("BClose");
  EXPECT_EQ(phone.speaker().count("sfx_PressButt"), 1);
  EXPECT_FALSE(phone.sees(kPicture));
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
  EXPECT_TRUE(phone.app.houseAd->isAdShown());
  // The moment that it still counts as shown.
  phone.wait(100ms);
  EXPECT_FALSE(phone.app.houseAd->isAdShown());
}

TEST_F(HouseAdJourney, TheBackKeyClosesItBeforeTheLobbyHasTheKey) {
  promote({});
  Phone& phone = guest();
  phone.leaveFor(2min);
  phone.waitForLobby();
  phone.waitFor(kPicture);
  // The lobby has to be live before the key is pressed, or the missing quit question would prove
  // nothing about who took the key.
  phone.waitForLiveLobby();
  phone.key(engine::Key::Back);
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_FALSE(phone.sees(kPicture));
  phone.key(engine::Key::Back);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.quit) << "The lobby's own question";
}

// The player put the game away with the ad over the lobby, and comes back by a notification of a match.
TEST_F(HouseAdJourney, ANotificationIntoAMatchLeavesNoAdOverTheTable) {
  promote({});
  Phone& phone = guest();
  const std::string room = runningGame(world(), phone.account(), world().newAccount("Bob"));
  phone.leaveFor(2min);
  phone.waitForLobby();
  phone.waitFor(kPicture);
  phone.waitForLiveLobby();
  phone.suspend();
  // Set between the suspend and the resume, so that the phone finds the notification waiting as it
  // comes back.
  phone.app.pendingPush = PendingPush{.kind = services::PushEvent::OpenMatch,
                                      .refresh = services::PushRefresh::Turn,
                                      .room = storedRoom(world(), phone.account(), room)};
  phone.resume();
  phone.waitForState(GameState::OnlineMatch);
  // Long enough for the lobby's loads to have put an ad up, which none does.
  phone.wait(3s);
  EXPECT_FALSE(phone.sees(kPicture));
  EXPECT_FALSE(phone.app.houseAd->isAdShown());
}

TEST_F(HouseAdJourney, ABadRecordOrPictureMeansNoAd) {
  // The record travels as JSON text inside a JSON string, hence the two conversions. Its dates
  // span 2000 to 2037, so that a missing ad is due to the address and not to the time.
  const auto recordWith = [&](const std::string& url) {
    return base::toText(base::toText({{"tipe", "2"},
                                      {"adsURL", world().server().url() + url},
                                      {"btnClose", {{"x", 0}, {"y", 0}}},
                                      {"d1", "2000-01-01T00:00:00Z"},
                                      {"d2", "2037-01-01T00:00:00Z"}}));
  };
  // The first case is the control: the same record with a good picture does show. The third is a
  // valid JSON string whose content does not parse.
  const std::pair<std::string, bool> cases[] = {{recordWith("/content/house_ad.png"), true},
                                                {"null", false},
                                                {R"("{not JSON")", false},
                                                {recordWith("/content/missing.png"), false},
                                                {recordWith("/content/ID.db"), false},
                                                {recordWith("/content/.."), false}};
  for (const auto& [results, isShown] : cases) {
    Phone& phone = phoneOf(world().newAccount("Anna"));
    // Answered for good and not just once, because the phone asks for the ad more than once on its
    // way to the lobby.
    phone.network().answer("getMyAds", replyWith(results), engine::kForever);
    phone.waitForLobby();
    EXPECT_EQ(phone.sees(kPicture), isShown) << results;
    // The lobby's button can be reached exactly when no ad is up, so a bad record must not leave
    // an unseen cover behind either.
    EXPECT_NE(phone.canReach("btnSinglePlayer"), isShown) << results;
  }
}

}  // namespace
}  // namespace quillori::test
