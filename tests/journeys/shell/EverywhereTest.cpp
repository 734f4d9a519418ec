// What may befall a player on any screen: a time away, a lost connection, a notification, a forced sign-out.

#include "app/Login.hpp"
#include "app/Retry.hpp"
#include "journeys/newgame/NewGameJourney.hpp"
#include "support/Places.hpp"

namespace quillori::test {
namespace {

/// Anna, who signs in with the social network and has a match with Bo, at one of the places.
class EverywhereJourney : public NewGameJourney, public testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    phone.waitForLiveLobby();
    phone.waitForAnswers();
    lobby = phone.pictures();
    for (const std::string_view target : place.taps) {
      phone.tap(target);
      phone.wait(kSettlingTime);
    }
    phone.waitForState(place.state);
  }

  /// The store and the free coins finish their own business, which may take the player to another application
  /// for long; the lesson needs nothing of the server.
  bool isLeftAlone() const {
    return place.state == GameState::Store || place.state == GameState::EarnCoin ||
           place.state == GameState::Tutorial;
  }

  bool seesTextField() { return phone.sees("fieldSearch") || phone.sees("chatBox"); }

  /// Nothing is waited for, and the back key still leads to the lobby.
  void expectUsableAt(GameState state) {
    phone.wait(kSettlingTime);
    phone.waitForState(state);
    EXPECT_FALSE(phone.engine().activityIndicator());
    for (int presses = 0; app.navigator().state() != GameState::Lobby && presses < 5; ++presses) {
      phone.key(engine::Key::Back);
      if (phone.alert()) phone.answerAlert();
      phone.wait(kSettlingTime);
    }
    phone.waitForLobby();
    EXPECT_TRUE(phone.canReach("btnSetting"));
  }

  /// Long enough for what a tap or the back key opens to have come in and taken taps, and for whatever it
  /// would wrongly start to have shown: no one sign holds at every place, as the boost offer of a computer
  /// match comes a while after its table's buttons open.
  static constexpr auto kSettlingTime = 4s;
  const Place& place = GetParam();
  const services::Reply member =
      world().call(services::Call("/social/login", {{"name", "Anna"}, {"password", "secret1"}}));
  const std::string token = member.data()["accessToken"].text();
  const services::Reply login = world().call(services::backendCalls::loginWithFacebook(token));
  const Account account{login.data()["PlayFabId"].text(), login.data()["SessionTicket"].text()};
  const std::string roomId = runningGame(world(), world().newAccount("Bo"), account);
  Phone& phone = phoneOf(account, {.record = [this](PlayerRecord& record) {
                           record.socialIdentity.accessToken = token;
                           record.authentication.socialId = member.data()["id"].text();
                         }});
  App& app = phone.app;
  std::vector<std::string> lobby;
};

TEST_P(EverywhereJourney, ATimeAwayRenewsTheLoginAndChangesNothing) {
  const std::string ticket = app.ticket();
  const bool hadTextField = seesTextField();
  phone.leaveFor(2min);
  phone.waitForState(place.state);
  EXPECT_EQ(app.ticket() == ticket, isLeftAlone());
  EXPECT_EQ(seesTextField(), hadTextField);
  expectUsableAt(place.state);
}

// Tickets last a week. A clock that jumps past one while the game is open ends the ticket unseen, and the
// way from the lobby into a match signs in again instead of calling the match lost.
TEST_P(EverywhereJourney, AWeekOnTheClockLeavesTheWayIntoAMatchOpen) {
  world().timeline().skip(std::chrono::days(8) + 1h);
  expectUsableAt(place.state);
  phone.tap("btnOpponentTurn");
  phone.waitForState(GameState::OnlineMatch);
  EXPECT_EQ(phone.alert(), nullptr);
}

TEST_P(EverywhereJourney, ALostConnectionLeavesThePlayerSomewhereUsable) {
  const bool hadTextField = seesTextField();
  phone.network().setOffline(true);
  isLeftAlone() ? connectivity::alertNoInternetConnection(app) : phone.leaveFor(2min);
  EXPECT_EQ(phone.waitForAlert(60s).message, phone.t().messages.noConnection);
  phone.network().setOffline(false);
  phone.answerAlert();
  EXPECT_EQ(seesTextField(), hadTextField);
  expectUsableAt(place.refuge.value_or(place.state));
}

TEST_P(EverywhereJourney, ANotificationLeadsToTheLobbyAndLeavesNothingBehind) {
  phone.suspend();
  app.pendingPush = PendingPush{.kind = services::PushEvent::Invitation};
  phone.resume();
  phone.waitForLobby();
  phone.wait(kSettlingTime);
  EXPECT_EQ(phone.pictures(), lobby);
  EXPECT_EQ(app.navigator().wayBack(), GameState::None);
}

TEST_P(EverywhereJourney, ATurnNotificationOpensItsMatch) {
  phone.suspend();
  app.pendingPush = PendingPush{.kind = services::PushEvent::YourTurn,
                                .refresh = services::PushRefresh::Turn,
                                .room = storedRoom(world(), account, roomId)};
  phone.resume();
  expectUsableAt(GameState::OnlineMatch);
  EXPECT_EQ(phone.pictures(), lobby);
}

// A notification that nobody tapped leads to the lobby from wherever the player was, but never away from a
// match or lesson on the table, which could not all be taken up again; it is told there instead.
TEST_P(EverywhereJourney, AnInvitationDuringAShortAbsenceLeavesAMatchOnTheTable) {
  phone.waitFor([&] { return app.isPushTokenSent && phone.network().listening(); });
  const int polls = phone.network().count("/push/poll");
  phone.suspend();
  inviteToGame(world(), world().newAccount("Cas"), account);
  phone.waitFor([&] { return phone.network().count("/push/poll") > polls; });
  // The absence, short of the minute after which a resume renews the login.
  phone.wait(5s);
  phone.resume();

  const bool isCovered = place.state == GameState::Store || place.state == GameState::EarnCoin;
  const GameState under = isCovered ? place.refuge.value_or(GameState::Lobby) : place.state;
  const bool isTable = under == GameState::OnlineMatch || under == GameState::MatchChat ||
                       under == GameState::BotMatch || under == GameState::Tutorial;
  phone.wait(kSettlingTime);
  EXPECT_EQ(app.navigator().state(), isTable ? place.state : GameState::Lobby);
}

TEST_P(EverywhereJourney, AForcedSignOutLeavesOnlyTheAccountMenu) {
  phone.engine().setActivityIndicator(true);
  app.login->signOutForExpiredToken();
  phone.answerAlert();
  phone.wait(kSettlingTime);
  phone.network().forgetRequests();
  // Nothing of the account's work goes on, however long.
  phone.wait(30s);
  EXPECT_THAT(phone.calls(), testing::IsEmpty());

  Phone& fresh = newPhone();
  fresh.locate("bLoginGameCentre");
  EXPECT_EQ(phone.texts(), fresh.texts());
  phone.tap("bLoginGameCentre");
  phone.waitForLobby();
}

INSTANTIATE_TEST_SUITE_P(, EverywhereJourney, testing::ValuesIn(signedInPlaces()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quillori::test
