#include "LobbyJourney.hpp"

namespace quillori::test {
namespace {

TEST_F(LobbyJourney, APushMovesItsRowUnderTheBanner) {
  const std::string id = runningGame(world(), bo, anna);
  Phone& phone = lobbyOf(anna);
  listen(phone);
  phone.network().forgetRequests();

  passTurn(world(), bo, id);
  phone.waitFor("rect_notification");
  EXPECT_FALSE(phone.sees("btnOpponentTurn"));
  EXPECT_EQ(phone.sight().named("btnYourTurn").size(), 1U);
  EXPECT_EQ(phone.app.turnQueue.playersTurn.at(0).id, id);
  EXPECT_EQ(phone.network().count("getMainscreen"), 0);

  sendChat(world(), bo, id);
  phone.waitFor("chatNotif");
  EXPECT_TRUE(phone.sees("1"));
}

TEST_F(LobbyJourney, APushOutlastsARefreshThatWasAnsweredBeforeIt) {
  const std::string id = runningGame(world(), bo, anna);
  Phone& phone = lobbyOf(anna);
  listen(phone);
  const int loads = phone.network().count("getMainscreen");
  pull(phone, 250);
  phone.release();
  phone.waitFor([&] {
    const auto now = phone.network().requests("getMainscreen");
    return std::ssize(now) > loads && now.back().reply.has_value();
  });

  passTurn(world(), bo, id);
  inviteToGame(world(), cas, anna);
  phone.waitFor("btnAccept", 300ms);
  // Long enough for the refresh's rows to take the news back, which they must not.
  phone.wait(1s);
  EXPECT_TRUE(phone.sees("btnAccept"));
  EXPECT_TRUE(phone.sees("btnYourTurn"));
  EXPECT_FALSE(phone.sees("btnOpponentTurn"));
}

TEST_F(LobbyJourney, BannersWaitTheirTurnAndGoWhenTouched) {
  Phone& phone = lobbyOf(anna);
  listen(phone);
  const auto bannerSays = [&](std::string_view name) {
    return std::ranges::any_of(
        phone.texts(), [&](const std::string& text) { return text.starts_with(name) && text != name; });
  };
  inviteToGame(world(), bo, anna);
  inviteToGame(world(), cas, anna);

  phone.waitFor([&] { return bannerSays("Bo"); });
  // A banner stays its three seconds before the next may come.
  phone.wait(3s);
  EXPECT_TRUE(bannerSays("Bo"));
  phone.waitFor([&] { return bannerSays("Cas"); }, 1500ms);
  phone.tap("rect_notification");
  phone.waitUntilGone("rect_notification", 600ms);
}

TEST_F(LobbyJourney, NewsOfTheOpenMatchGetsNoBanner) {
  const std::string open = runningGame(world(), bo, anna);
  const std::string other = runningGame(world(), cas, anna);
  Phone& phone = lobbyOf(anna);
  listen(phone);
  phone.tap("Playing with Bo");
  phone.waitForState(GameState::OnlineMatch);

  passTurn(world(), bo, open);
  // Long enough for a banner that must not come.
  phone.wait(2s);
  EXPECT_FALSE(phone.sees("rect_notification"));
  passTurn(world(), cas, other);
  phone.waitFor("rect_notification", 1s);
}

TEST_F(LobbyJourney, APushThatOpensTheGameReloadsTheLobbyWithoutABanner) {
  Phone& phone = lobbyOf(anna);
  listen(phone);
  phone.suspend();
  inviteToGame(world(), bo, anna);
  phone.waitFor([&] { return phone.app.pendingPush.has_value(); });
  phone.resume();
  EXPECT_FALSE(phone.sees("btnAccept"));
  phone.waitFor("btnAccept");
  EXPECT_FALSE(phone.sees("rect_notification"));
}

TEST_F(LobbyJourney, APushThatOpensAMatchTakesDownTheOfferOverTheLobby) {
  const std::string room = runningGame(world(), bo, anna);
  Phone& phone = lobbyOf(anna);
  listen(phone);
  phone.waitForLiveLobby();
  phone.tap("btnUpgrade");
  phone.waitFor("btnShopPremiumGold");
  phone.suspend();
  passTurn(world(), bo, room);
  phone.waitFor([&] { return phone.app.pendingPush.has_value(); });
  phone.resume();
  phone.waitForState(GameState::OnlineMatch);
  waitForTable(phone);
  EXPECT_FALSE(phone.sees("rectDarkShadow"));
  EXPECT_FALSE(phone.sees("btnShopPremiumGold"));
}

// Tickets last a week. A lobby left open past one goes on listening: the refused poll signs in again.
TEST_F(LobbyJourney, ALobbyLeftOpenForAWeekStillHearsItsNews) {
  Phone& phone = lobbyOf(anna);
  listen(phone);
  world().timeline().skip(std::chrono::days(8) + 1h);
  // Left open past the week with nothing to hear: the poll stays open until news ends it.
  phone.wait(40s);
  // The test's own tickets are as old.
  inviteToGame(world(), world().newAccount("Dee"), anna);
  phone.waitFor("btnAccept", 60s);
  EXPECT_EQ(phone.alert(), nullptr);
}

TEST_F(LobbyJourney, AnIphoneExplainsNotificationsOnlyTheFirstTime) {
  Phone& phone = lobbyOf(anna, {.device = "iphone", .record = [](PlayerRecord& record) {
                                  record.hasAskedPushPermission = false;
                                }});
  phone.waitFor("obj_pushnotif.png");
  // Long enough for a registration that must wait for the player's word.
  phone.wait(1s);
  EXPECT_EQ(phone.network().count("registerPush"), 0);
  phone.tap("btnOKWordNotFound");
  listen(phone);

  restart(phone);
  listen(phone);
  EXPECT_FALSE(phone.sees("obj_pushnotif.png"));
}

}  // namespace
}  // namespace quillori::test
