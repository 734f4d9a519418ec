/*
 * Spoils chosen requests on a phone's network and checks what the player is left with. Refused
 * loads must end quietly with the old rows and coins, lost connections in an alert with a usable
 * lobby behind it. Replies are spoilt before the tap or pull that sends the request, and old
 * requests are forgotten where loads are counted, since opening the lobby loads too. The last two
 * tests turn to the new game button, which is dead just after the lobby appears.
 */
#include "LobbyJourney.hpp"
#include "app/screens/Lobby.hpp"

namespace quillori::test {
namespace {

using testing::StartsWith;

// Pastes the text in unescaped, so it must be valid JSON itself: null gives "data": {"Results":
// null}. The HTTP status is 200 even for a refusal, which so arrives as an answer and not as a
// lost connection.
engine::HttpResponse replyWith(const std::string& results) {
  return {.status = 200, .body = R"({"status": "OK", "code": 200, "data": {"Results": )" + results + "}}"};
}

TEST_F(LobbyJourney, ARefusedLoadStartsOverFiveTimesAndGivesBackTheLobbyAsItWas) {
  runningGame(world(), anna, bo);
  inviteToGame(world(), cas, anna);
  Phone& phone = lobbyOf(anna);
  phone.tap("btnAccept");
  phone.waitForState(GameState::BackgroundSelect);
  phone.network().forgetRequests();
  phone.network().answer("getMainscreen", replyWith(R"({"isSuccess": false})"), engine::kForever);
  phone.tap("bHeaderBack");

  // One load and five fresh starts make 6. The equal count of isMyAds shows that a fresh start
  // goes back to that request instead of repeating getMainscreen alone.
  phone.waitFor([&] { return phone.network().count("getMainscreen") == 6; }, 60s);
  phone.waitForLobby();
  EXPECT_FALSE(phone.alert()) << "Asking again would only be refused again";
  EXPECT_EQ(phone.network().count("isMyAds"), 6);
  EXPECT_EQ(phone.app.player.coins, 500);
  EXPECT_EQ(phone.app.player.authentication.displayName, "Anna");
  EXPECT_TRUE(phone.canReach("Playing with Bo"));

  runningGame(world(), anna, world().newAccount("Dan"));
  phone.network().mend();
  // Dan's game began after the refusals, so his row can come only from a load that worked.
  pull(phone, 250);
  phone.release();
  phone.waitFor("Playing with Dan");
}

TEST_F(LobbyJourney, ARefreshRefusedAgainAndAgainGivesTheLobbyBack) {
  runningGame(world(), anna, bo);
  Phone& phone = lobbyOf(anna);
  phone.network().forgetRequests();
  phone.network().answer("getMainscreen", replyWith(R"({"isSuccess": false})"), engine::kForever);
  pull(phone, 250);
  phone.release();

  phone.waitFor([&] { return phone.network().count("getMainscreen") == 6; }, 60s);
  phone.waitUntilGone("disableRect1");
  EXPECT_FALSE(phone.alert());
  EXPECT_EQ(phone.app.player.coins, 500);
  EXPECT_TRUE(phone.canReach("Playing with Bo"));
  // Opening the match proves that the lobby takes touches again, not merely that the old row is
  // still drawn.
  phone.tap("Playing with Bo");
  phone.waitForState(GameState::OnlineMatch);
}

TEST_F(LobbyJourney, AFirstLoadWithoutAConnectionStillEndsInTheLobby) {
  Phone& phone = phoneOf(anna);
  phone.network().dropRequest("getMainscreen", engine::kForever);
  phone.network().dropRequest("/ping", engine::kForever);
  EXPECT_EQ(phone.waitForAlert(60s).title, phone.t().titles.networkError);
  phone.answerAlert();
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
}

TEST_F(LobbyJourney, AConnectionLostAtAnyStepOnTheWayBackEndsInTheLobby) {
  Phone& phone = lobbyOf(anna);
  for (const char* step : {"isMyAds", "getMyAds", "getMainscreen"}) {
    SCOPED_TRACE(step);
    // The round before accepted its invitation, so this one needs another. The rooms are asked for
    // directly because this test never waits for the phone to listen for news.
    inviteToGame(world(), bo, anna);
    phone.app.lobby->getUpToDateRooms();
    phone.tap("btnAccept");
    phone.waitForState(GameState::BackgroundSelect);
    phone.network().dropRequest(step, engine::kForever);
    phone.network().dropRequest("/ping", engine::kForever);
    phone.tap("bHeaderBack");

    EXPECT_EQ(phone.waitForAlert(60s).title, phone.t().titles.networkError);
    // Mended before the alert is answered, so that whatever the answer sets off finds a
    // connection.
    phone.network().mend();
    phone.answerAlert();
    EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
  }
}

TEST_F(LobbyJourney, AFailedRefreshKeepsTheRowsAndGivesTheLobbyBack) {
  runningGame(world(), anna, bo);
  Phone& phone = lobbyOf(anna);
  phone.network().setOffline(true);
  pull(phone, 250);
  phone.release();
  phone.waitForAlert(40s);
  phone.answerAlert();
  EXPECT_TRUE(phone.canReach("Playing with Bo"));
}

TEST_F(LobbyJourney, ANewGameIsAskedForAfterFiveSecondsAndOnlyKnownAnswersCount) {
  Phone& phone = lobbyOf(anna);
  // The replies are used up in turn: null and 9 each lead to another request, 3 ends in the game
  // limit alert, hence the count of 3 below.
  phone.network().answer("isInvitable1", replyWith("null"));
  phone.network().answer("isInvitable1", replyWith(R"({"playerInvitable": 9})"));
  phone.network().answer("isInvitable1", replyWith(R"({"playerInvitable": 3})"));
  phone.tap("bHeaderNewGame");
  // Past the five seconds after which a live header would have asked.
  phone.wait(6s);
  EXPECT_EQ(phone.network().count("isInvitable1"), 0) << "The header answers only after 1200 ms";

  phone.tap("bHeaderNewGame");
  // Stops 100 ms short of the five seconds, so a request sent too early would show in the count.
  phone.wait(4900ms);
  EXPECT_EQ(phone.network().count("isInvitable1"), 0);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.atGameLimit);
  EXPECT_EQ(phone.network().count("isInvitable1"), 3);
  phone.answerAlert();
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
}

TEST_F(LobbyJourney, TouchingNewGameIsEnoughToEndTheFirstRunHelp) {
  Phone& phone = lobbyOf(anna, {.record = [](PlayerRecord& record) {
                           record.tutorialsWatched = 1;
                           record.needsHelp = true;
                         }});
  const auto touchAndSlideOff = [&phone] {
    phone.press("bHeaderNewGame");
    phone.moveTo(engine::Point{160, 300});
    phone.release();
  };
  touchAndSlideOff();
  EXPECT_TRUE(phone.app.player.needsHelp) << "The header answers only after 1200 ms";

  phone.waitForLiveLobby();
  // The same touch now counts although it ends off the button: the press alone clears needsHelp,
  // while a new game needs the release on it.
  touchAndSlideOff();
  EXPECT_FALSE(phone.app.player.needsHelp);
  // Past the five seconds after which a touch let go on it would have asked.
  phone.wait(6s);
  EXPECT_EQ(phone.network().count("isInvitable1"), 0) << "A touch that is not let go on it asks for nothing";
}

}  // namespace
}  // namespace quillori::test
