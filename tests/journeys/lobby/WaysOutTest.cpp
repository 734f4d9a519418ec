/*
 * Starts a phone against a simulated server and follows the ways that lead out of the lobby:
 * offers, rows, invitations and menu buttons. The tests set up accounts and games first, through
 * SQL or the journey helpers, because the lobby is checked as it stands once the phone has
 * started. They then tap nodes by name and compare what is in sight with the app's own state.
 * Waits run on the test's timeline, so exact seconds and milliseconds can be expected.
 */
#include <fmt/chrono.h>

#include "LobbyJourney.hpp"
#include "app/Formats.hpp"
#include "support/Pops.hpp"

namespace quillori::test {
namespace {

using testing::ElementsAre;

TEST_F(LobbyJourney, AFirstStartLeadsThroughTheCatalogueAndTheHouseAdToTheHelp) {
  Phone& phone = newPhone();
  phone.tap("bLoginGameCentre");
  phone.tap("sheetConfirm");
  phone.waitForLobby();
  phone.waitFor("Build a word");

  // Other calls may fall between these, so they are filtered out and just the relative order of
  // the catalogue, ad and main screen calls is compared.
  std::vector<std::string> calls = phone.calls();
  std::erase_if(calls, [](const std::string& call) {
    return call != "myGetCatalog" && call != "getMainscreen" && !call.ends_with("MyAds");
  });
  EXPECT_THAT(calls,
              ElementsAre("myGetCatalog", "isMyAds", "getMyAds", "isMyAds", "getMyAds", "getMainscreen"));
}

TEST_F(LobbyJourney, AHouseAdCountsDownOverTheLobby) {
  // An hour, a minute and a few seconds: the hours and minutes are whole fields of their own.
  const std::time_t end =
      std::chrono::system_clock::to_time_t(world().timeline().wallClock()() + 1h + 1min + 20s);
  // The end is written in UTC with a trailing Z, and has to be set before the phone starts and
  // fetches the ad.
  world().configure([&](server::Settings& settings) {
    settings.houseAd.until = fmt::format("{:%FT%TZ}", fmt::gmtime(end));
  });
  Phone& phone = lobbyOf(anna);
  const engine::Text countdown(phone.find("countdown").node());
  // Starting the phone uses up some of the 20 spare seconds, so the remainder is read from the
  // phone's own clock instead of being assumed.
  const auto secondsLeft = [&] { return static_cast<int>(end - phone.engine().wallTime()); };
  // 3660 seconds are the hour and the minute. With 3672 left the text reads 01:01:12; with less
  // than 3660 the expected text below would make no sense.
  ASSERT_GT(secondsLeft(), 3660);
  EXPECT_EQ(countdown.text(), fmt::format("01:01:{:02}", secondsLeft() - 3660));
  phone.wait(std::chrono::seconds(secondsLeft() - 3660));
  EXPECT_EQ(countdown.text(), "01:01:00");
  // 3659 seconds are left now, so the minute field has to give way as the seconds wrap to 59.
  phone.wait(1s);
  EXPECT_EQ(countdown.text(), "01:00:59");
  phone.tap("BClose");
  phone.waitUntilGone("BClose");
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
}

TEST_F(LobbyJourney, GamesBeyondTheLimitLeadToTheOffer) {
  // The flag is on just while the games are made and off again before the phone starts, so the
  // lobby opens with more games than the player may have without it.
  world().sql("UPDATE players SET hundred_games = 1");
  for (int game = 0; game < 9; ++game) {
    runningGame(world(), bo, anna);
  }
  runningGame(world(), anna, bo);
  // The minute makes the game with Cas younger than the others, which decides that its row is the
  // one beyond the limit.
  world().timeline().skip(1min);
  runningGame(world(), anna, cas);
  inviteToGame(world(), cas, anna);
  world().sql("UPDATE players SET hundred_games = 0");

  Phone& phone = lobbyOf(anna);
  // Two games wait for the player's move, but the one with Cas is locked and shows no such button.
  EXPECT_EQ(phone.sight().named("btnYourTurn").size(), 1U);
  phone.waitForLiveLobby();
  for (const char* locked : {"Playing with Cas", "Accept", "bHeaderNewGame"}) {
    phone.tap(locked);
    // The offer zooms in, so its close button is tapped once it is still; it must also be gone
    // before the next locked thing can be reached.
    phone.waitUntilStill("btnSubmitUpgradeAds");
    phone.tap("btnCloseUpgradeAds");
    phone.waitUntilGone("btnSubmitUpgradeAds");
  }
  EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
}

TEST_F(LobbyJourney, PremiumBoughtFromTheUpgradeOfferTakesTheShadeAndLeavesTheOfferToBeClosed) {
  world().sql("UPDATE players SET hundred_games = 1");
  // Ten running games are enough for the new game button to bring the offer instead of the
  // language menu.
  for (int game = 0; game < 10; ++game) {
    runningGame(world(), bo, anna);
  }
  world().sql("UPDATE players SET hundred_games = 0");
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.tap("bHeaderNewGame");
  phone.waitUntilStill("btnSubmitUpgradeAds");
  EXPECT_TRUE(phone.sees("rectDarkShadow"));
  phone.tap("btnSubmitUpgradeAds");
  phone.tap("sheetConfirm");
  // The purchase first shows in the entitlements; the answers still under way are awaited too
  // before anything is expected to be missing.
  phone.waitFor([&] { return phone.app.entitlements.isPremium; });
  phone.waitForAnswers();

  EXPECT_FALSE(phone.sees("rectDarkShadow"));
  EXPECT_FALSE(phone.sees("btnUpgrade"));
  phone.tap("btnCloseUpgradeAds");
  phone.waitUntilGone("btnSubmitUpgradeAds");
  // Being reachable, not just visible, shows that nothing of the offer still covers the lobby.
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
}

TEST_F(LobbyJourney, PremiumBoughtFromALockedRowsOfferUnlocksTheRowsAtOnce) {
  world().sql("UPDATE players SET hundred_games = 1");
  for (int game = 0; game < 9; ++game) {
    runningGame(world(), bo, anna);
  }
  runningGame(world(), anna, bo);
  world().timeline().skip(1min);
  // The id is kept to prove at the end that the unlocked row opens this very match.
  const std::string locked = runningGame(world(), anna, cas);
  inviteToGame(world(), cas, anna);
  world().sql("UPDATE players SET hundred_games = 0");

  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.tap("Playing with Cas");
  phone.waitUntilStill("btnSubmitUpgradeAds");
  phone.tap("btnSubmitUpgradeAds");
  phone.tap("sheetConfirm");
  phone.waitFor([&] { return phone.app.entitlements.isPremium; });
  phone.waitForAnswers();
  phone.tap("btnCloseUpgradeAds");
  phone.waitUntilGone("btnSubmitUpgradeAds");

  EXPECT_FALSE(phone.sees("btnShowPremiumStore"));
  // Both games that wait for the player now show their button, where the locked lobby shows one.
  EXPECT_EQ(phone.sight().named("btnYourTurn").size(), 2U);
  phone.tap("Playing with Cas");
  phone.waitForState(GameState::OnlineMatch);
  EXPECT_EQ(phone.app.room->id, locked);
}

TEST_F(LobbyJourney, ARowOpensItsMatchAndAnAcceptedInvitationJoinsTheQueue) {
  const std::string running = runningGame(world(), anna, bo);
  world().timeline().skip(1min);
  const std::string invited = inviteToGame(world(), cas, anna);
  Phone& phone = lobbyOf(anna);
  // This refers into the running app, so it is read only before the restart further down.
  const TurnQueue& queue = phone.app.turnQueue;

  phone.tap("btnAccept");
  // The running game and the accepted invitation are both queued. The check has to stop the test
  // on failure, as the next lines index the queue.
  ASSERT_EQ(queue.waiting.size(), 2U);
  EXPECT_EQ(queue.playing, queue.waiting[0]);
  // The accepted match stands first, ahead of the older game that was already waiting for a move.
  EXPECT_EQ(queue.playersTurn.at(queue.waiting[0]).id, invited);
  phone.waitForState(GameState::BackgroundSelect);

  // Accepting led to the choice of a background, so the phone starts afresh to try the other row
  // from the lobby.
  restart(phone);
  phone.waitForLobby();
  phone.tap("Playing with Bo");
  phone.waitForState(GameState::OnlineMatch);
  EXPECT_EQ(phone.app.room->id, running);
  EXPECT_FALSE(phone.sees("btnSinglePlayer"));
}

TEST_F(LobbyJourney, AGameWithoutItsDictionaryOffersTheDownload) {
  // The match is in Swedish, whose dictionary a new phone lacks, and it is Bo's turn; the offer
  // therefore comes even for a row without a move to make.
  runningGame(world(), bo, anna, rules::Language::Swedish);
  Phone& phone = lobbyOf(anna);
  phone.tap("btnOpponentTurn");
  const Growth growth = watchGrowth(phone, "butt_download_3se1.png");
  EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
  // It zooms in as the offers do.
  EXPECT_NEAR(growth.peak, 1.2F, 0.01F);
  // Dividing by 1ms turns a duration into a plain number. The peak may come after 190 to 210 ms,
  // and the rest is counted from the peak.
  EXPECT_NEAR(growth.toPeak / 1ms, 200, 10);
  EXPECT_NEAR(growth.toRest / 1ms, 100, 10);
}

TEST_F(LobbyJourney, ThePremiumOfferZoomsInAndWithoutAPriceKeepsItsLabelOnTheButtonsUpperHalf) {
  // The phone's store never tells the prices.
  Phone& phone = phoneOf(anna);
  // The request has to be dropped before the lobby is reached, or the prices could already be
  // there.
  phone.network().dropRequest("/store/products");
  phone.waitForLobby();
  phone.waitForLiveLobby();
  phone.tap("btnUpgrade");
  const Growth growth = watchGrowth(phone, "bar_premium.png");
  EXPECT_NEAR(growth.peak, 1.2F, 0.01F);
  EXPECT_NEAR(growth.toPeak / 1ms, 200, 10);
  EXPECT_NEAR(growth.toRest / 1ms, 100, 10);

  const engine::Box button = phone.find("btnShopPremiumGold").bounds();
  const engine::Box label = phone.find(phone.t().TEXT.BUYNOWREDBTN.text).bounds();
  // Y grows downwards: with the button's centre at 300 the label's centre must lie above 296.
  EXPECT_LT(label.centre().y, button.centre().y - 4);
}

TEST_F(LobbyJourney, APremiumPlayerSeesTheBadgeInPlaceOfTheUpgradeWithNoneOfItsWords) {
  world().sql("UPDATE players SET premium = 1 WHERE display_name = 'Bo'");
  for (const auto& [account, isPremium] : {std::pair{anna, false}, {bo, true}}) {
    Phone& phone = lobbyOf(account);
    const data::ScreenTexts& t = phone.t().TEXT;
    // Each check runs for both accounts, so a text expected to be missing for one is also proved
    // to be findable for the other.
    EXPECT_EQ(phone.sees("btnUpgrade"), !isPremium);
    EXPECT_EQ(phone.sees(t.BTNPREMIUM[0].text), !isPremium);
    EXPECT_EQ(phone.sees("btnPremiumAccnt"), isPremium);
    EXPECT_EQ(phone.sees(t.BTNALREADYPREMIUM[1].text), isPremium);
  }
}

TEST_F(LobbyJourney, EachButtonLeadsToItsScreenAndTheBackKeyReturns) {
  const std::pair<const char*, GameState> ways[] = {
      {"btnFreeCoin", GameState::EarnCoin},
      {"btnCoolStuff", GameState::Store},
      {"bHeaderCoin", GameState::Store},
      {"btnStat", GameState::Statistics},
      {"btnGC", GameState::Achievements},
      {"btnSetting", GameState::SettingsMenu},
      {"btnSinglePlayer", GameState::MatchLanguage},
      {"bHeaderNewGame", GameState::MatchLanguage},
  };
  Phone& phone = lobbyOf(anna);
  for (const auto& [button, state] : ways) {
    SCOPED_TRACE(button);
    phone.waitForLiveLobby();
    phone.tap(button);
    phone.waitForState(state);
    EXPECT_FALSE(phone.sees("scrollMain"));
    // Menus ignore the Back key until their entry delay is over, so the arrival is awaited before
    // it is pressed.
    phone.arriveAt(state);
    phone.key(engine::Key::Back);
    phone.waitForLobby();
  }
}

}  // namespace
}  // namespace quillori::test
