/*
 * Takes a guest's phone out of the game and back, by an absence of a chosen length or with a
 * pending push, and checks which calls follow, what covers the screen and where the player ends.
 * The fixture first lets the lobby fall quiet and empties the request log, so a test can count
 * calls from zero. Absences run on the phone's own timeline, and failures are laid on its network
 * before the resume that is to meet them. Where a test expects that nothing happens, it lets some
 * time pass before it looks.
 */
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/SaveFile.hpp"
#include "app/screens/NewGame.hpp"
#include "app/screens/Settings.hpp"
#include "data/layout/Language.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class ResumeJourney : public Journey {
 protected:
  // Runs after the member initialisers below, so the phone already exists. The log is emptied
  // last, since an answer still awaited belongs to the start and not to the test.
  ResumeJourney() {
    // Out of the way of what the tests count: the push registration, and the lobby's loads.
    phone.waitForLiveLobby();
    phone.waitFor([this] { return app.isPushTokenSent; });
    phone.waitForAnswers();
    phone.network().forgetRequests();
  }

  // Goes past the lobby's buttons and shows the screen directly. Text and state are both waited
  // for, as either may come first.
  void openCredits() {
    app.closeCurrentScreen();
    app.credits->show();
    phone.waitFor([this] { return seesCredits(); });
    phone.waitForState(GameState::Credits);
  }

  bool seesCredits() { return phone.sees(phone.t().TEXT.CREDITS.front().TITLE.text); }

  // The push has to be in place before resume(), which is what takes it up.
  void resumeByPush(PendingPush push) {
    phone.suspend();
    app.pendingPush = std::move(push);
    phone.resume();
  }

  // Declared before app, which is bound to a member of it.
  Phone& phone = guest();
  App& app = phone.app;
};

TEST_F(ResumeJourney, AfterAMinuteAwayTheLoginIsRenewedButNotASecondSooner) {
  const std::string ticket = app.ticket();
  // One second short of the limit: no overlay, no call. The 60s below is the first length that
  // renews.
  phone.leaveFor(59s);
  EXPECT_FALSE(app.loadingOverlay->isShown());
  // Time for a renewal to begin, had it been due.
  phone.wait(1s);
  EXPECT_THAT(phone.calls(), IsEmpty());

  phone.leaveFor(60s);
  EXPECT_TRUE(phone.sees("25%"));
  // Leaves again while the first renewal still shows its 25%. The single getVersion counted below
  // proves that this return joined it.
  phone.leaveFor(60s);
  phone.waitForLobby();
  const auto calls = phone.calls();
  // The order matters here: the version is asked before the login is sent.
  EXPECT_THAT(std::vector(calls.begin(), calls.begin() + 2), ElementsAre("getVersion", "loginWithCustomID"));
  EXPECT_EQ(phone.network().count("getVersion"), 1) << "a resume under way is not started twice";
  EXPECT_THAT(calls, Contains("getMainscreen"));
  EXPECT_NE(app.ticket(), ticket);
}

TEST_F(ResumeJourney, UnderTheOverlayTheBackKeyGoesByTheScreenAndTheResumeEndsItsOwnWait) {
  phone.leaveFor(60s);
  phone.key(engine::Key::Back);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.quit);
  // The second press only dismisses the question; it does not count as a yes to quitting.
  phone.key(engine::Key::Back);
  EXPECT_FALSE(phone.engine().exitRequested());
  phone.waitForLobby();

  openCredits();
  phone.arriveAt(GameState::Credits);
  phone.leaveFor(60s);
  // Pressed while the renewal is under way, the key still takes the credits to the settings. That
  // the button there can be reached shows that the overlay went too, though the screen it came up
  // over has been left.
  phone.key(engine::Key::Back);
  EXPECT_EQ(app.navigator().state(), GameState::SettingsMenu);
  phone.waitForState(GameState::SettingsMenu);
  EXPECT_TRUE(phone.canReach("btnCredits"));
}

TEST_F(ResumeJourney, AScreenLeftByTheBackKeyWhileItWaitsTakesItsWaitAlong) {
  for (const auto& [button, state] :
       {std::pair<std::string_view, GameState>{"bHeaderNewGame", GameState::MatchLanguage},
        {data::LANGUAGE::FLAG.front().DEFAULTFILE, GameState::CreateGame},
        {"btnSearchFriend", GameState::SearchFriend}}) {
    phone.tap(button);
    phone.arriveAt(state);
  }
  phone.tap("bHeaderSearch");
  phone.type("Bo");
  // Held before the tap that sends the search, so the overlay stays up for as long as the test
  // needs. The reply is never released: only the back key can end this wait.
  phone.network().holdReply("searchPlayer");
  phone.tap("bHeaderSearch");
  EXPECT_TRUE(app.loadingOverlay->isShown());
  phone.key(engine::Key::Back);
  phone.waitForState(GameState::CreateGame);
  EXPECT_TRUE(phone.canReach("btnSearchFriend"));
}

TEST_F(ResumeJourney, RenewingAnyLoginFetchesThePictureAgainWhereItsAddressIsKnown) {
  const services::Reply member =
      world().call(services::Call("/social/login", {{"name", "Anna"}, {"password", "secret1"}}));
  // The guest has no picture address of her own, so one is set by hand; the renewal goes by the
  // address and not by the kind of login.
  app.player.authentication.pictureUrl =
      world().server().url() + "/v2.10/" + member.data()["id"].text() + "/picture";
  phone.leaveFor(60s);
  phone.waitForLobby();
  EXPECT_EQ(phone.network().count("/picture"), 1);
  EXPECT_EQ(app.player.authentication.picture, app.playerId() + ".png");

  app.player.authentication.pictureUrl.clear();
  phone.leaveFor(60s);
  phone.waitForLobby();
  // The count runs on from the first renewal, so a total still at 1 means that this one fetched
  // nothing.
  EXPECT_EQ(phone.network().count("/picture"), 1);
}

// A guest comes back after two minutes and her sign-in is refused for good (banned) while the probe finds no
// connection, which comes back after the tries have run out or while they go. She is told of each thing once,
// nothing stays under the overlay, and she lands at the account menu, where a touch works.
TEST_F(ResumeJourney, AGuestRefusedWhileTheProbeFindsNoConnectionEndsAtTheAccountMenu) {
  const engine::HttpResponse banned{.status = 400, .body = R"({"status": "BadRequest", "code": 400,
      "request": "LoginWithCustomID", "error": "AccountBanned", "errorCode": 1002})"};
  const std::pair<const char*, bool> returns[] = {{"after the tries", false}, {"during the tries", true}};
  for (const auto& [name, duringTheTries] : returns) {
    SCOPED_TRACE(name);
    // The first pass leaves its phone signed out, so the second needs a fresh guest, who has to
    // reach the live lobby as the fixture's phone did in the constructor.
    Phone& phone = duringTheTries ? guest() : this->phone;
    if (duringTheTries) phone.waitForLiveLobby();
    Network& network = phone.network();
    network.answer("loginWithCustomID", banned, engine::kForever);
    network.dropRequest("/ping", engine::kForever);
    phone.leaveFor(2min);
    if (duringTheTries) {
      // A second try shows that the retries are going, before the connection is given back in
      // their midst.
      phone.waitFor([&] { return network.count("loginWithCustomID") >= 2; }, 1min);
    } else {
      // More than 6 tries also ends the wait, so that endless retrying fails at the check below
      // instead of running into the time limit.
      phone.waitFor([&] { return phone.alert() != nullptr || network.count("loginWithCustomID") > 6; }, 5min);
    }
    EXPECT_LE(network.count("loginWithCustomID"), 6);
    network.mend();
    // Laid again after mend(), so that only the connection recovers and the refusal stays.
    network.answer("loginWithCustomID", banned, engine::kForever);
    std::vector<std::string> told;
    // Looks once a second for two minutes and answers each alert, so one that is told twice lands
    // in the list twice and fails the comparison.
    for (int second = 0; second < 120; ++second) {
      phone.wait(1s);
      if (phone.alert() == nullptr) continue;
      told.push_back(phone.alert()->message);
      phone.answerAlert();
    }
    std::vector<std::string> expected{"Account Banned"};
    // With the connection back during the tries, the ban is all she hears of; otherwise the lost
    // connection comes first.
    if (!duringTheTries) expected.insert(expected.begin(), phone.t().messages.noConnection);
    EXPECT_EQ(told, expected);
    EXPECT_FALSE(phone.app.loadingOverlay->isShown()) << "still under the overlay";
    EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu);
    EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
    phone.tap("bPlayfabSignin");
    phone.waitFor("bFormSubmit");
  }
}

TEST_F(ResumeJourney, MaintenanceEndsTheApplication) {
  world().configure([](server::Settings& settings) { settings.maintenance = true; });
  phone.leaveFor(60s);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.maintenance);
  phone.answerAlert();
  EXPECT_TRUE(phone.engine().exitRequested());
}

TEST_F(ResumeJourney, AGuestWhomTheBackEndCreatesAnewKeepsTicketAndIdAndSavingGoesOn) {
  const std::filesystem::path& documents = phone.engine().areas().documents;
  SaveFile file(documents, phone.settings.savePassPhrase);
  phone.suspend();
  // Save file and device id go while the game is suspended, so the resume finds neither. The 60s
  // skipped before it make the renewal due.
  remove(file.path());
  remove(documents / "device-id");
  phone.timeline().skip(60s);
  phone.resume();
  phone.waitForLobby();
  EXPECT_THAT(phone.account().name, StartsWith("Guest-"));
  EXPECT_TRUE(world().call(services::backendCalls::getAccountInfo(app.ticket())).ok());
  // Read back from the deleted file's path: saving has begun again, under the id the game now
  // plays with.
  EXPECT_EQ(file.loadData({}).value().authentication.playerId, app.playerId());
}

TEST_F(ResumeJourney, TheStoreAndTheEarnCoinsScreenAreLeftAlone) {
  for (const GameState state : {GameState::Store, GameState::EarnCoin}) {
    // Only the navigator is moved, without opening either screen: the state alone holds the
    // renewal back, even after an hour.
    app.navigator().moveTo(state);
    phone.leaveFor(1h);
    // Time for a renewal to begin, had there been one.
    phone.wait(1s);
    EXPECT_THAT(phone.calls(), IsEmpty());
  }
}

TEST_F(ResumeJourney, APushChangesTheScreenOnlyWhenTheResumeGoesAhead) {
  openCredits();
  // Comes back at once, so no renewal is due, and the push names no refresh: the player stays
  // where she was.
  resumeByPush({.kind = services::PushEvent::YourTurn, .room = rules::Room{}});
  // Time for the push to lead somewhere, had it been taken up.
  phone.wait(1s);
  EXPECT_THAT(phone.calls(), IsEmpty());
  EXPECT_EQ(app.navigator().state(), GameState::Credits);

  resumeByPush({.kind = services::PushEvent::OpenMatch});
  // Straight after the resume the old screen still stands; the way to the lobby takes until the
  // wait below.
  EXPECT_EQ(app.navigator().state(), GameState::Credits);
  phone.waitForLobby();
  EXPECT_FALSE(seesCredits());
}

TEST_F(ResumeJourney, ATurnPushOpensItsRoom) {
  // Stands in for the game's own starter and notes the room's id instead of opening a match.
  struct Start : GameStart {
    using GameStart::GameStart;
    void newRandomGame() override {}
    void newGameAgainstOpponent() override {}
    void newBotGame(rules::Level) override {}
    void resumeOnlineGame() override { opened = app_.room->id; }
    std::string opened;
  };
  const Start& start = app.wire<Start>(app.gameStart);
  openCredits();

  resumeByPush({.kind = services::PushEvent::YourTurn,
                .refresh = services::PushRefresh::Turn,
                .room = rules::Room{.id = "pushed", .language = rules::Language::Swedish}});
  phone.waitFor([&] { return start.opened == "pushed"; });
  phone.waitUntilGone(phone.t().TEXT.CREDITS.front().TITLE.text);
  EXPECT_FALSE(seesCredits());
  // The pushed room's language becomes the player's selection.
  EXPECT_EQ(app.player.selection.language, rules::Language::Swedish);
}

TEST_F(ResumeJourney, AForcedSignOutClosesWhatIsOnShowAndEndsTheAccountsWork) {
  openCredits();
  app.player.ratingState = "postpone";
  // Hung on the account's session, due at 3s. The sign-out has to cancel it, or the 4s wait below
  // runs into the failure.
  app.session.after(3s, [] { ADD_FAILURE() << "The account's work outlived it"; });
  app.login->signOutForExpiredToken();
  phone.answerAlert();
  // Past the moment of the account's timer above.
  phone.wait(4s);
  EXPECT_FALSE(seesCredits());
  EXPECT_TRUE(phone.canReach("bLoginGameCentre"));
  EXPECT_FALSE(phone.sees("header"));

  restart(phone);
  phone.waitForState(GameState::AccountMenu);
  // Coins and help are back at a new player's values after the restart, while the rating answer
  // outlives the sign-out.
  EXPECT_EQ(phone.app.player.coins, 0);
  EXPECT_TRUE(phone.app.player.needsHelp);
  EXPECT_EQ(phone.app.player.ratingState, "postpone");
}

// The connection goes just as the renewal at a resume signs in. Answered while it is still away, the alert
// leaves the lobby usable, not held under the loading overlay; once the connection is back the renewal goes
// on by itself, signs in once, and nothing stays on the screen.
TEST_F(ResumeJourney, ARenewalThatMeetsNoConnectionLeavesTheLobbyUsableAndGoesOnOnceItIsBack) {
  const std::string ticket = app.ticket();
  Network& network = phone.network();
  network.dropRequest("loginWithCustomID", engine::kForever);
  // The probe is dropped along with the login; that is what makes this a lost connection.
  network.dropRequest("/ping", engine::kForever);
  phone.leaveFor(2min);
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  phone.answerAlert();
  phone.wait(2s);
  EXPECT_FALSE(app.loadingOverlay->isShown()) << "the lobby is held under the overlay";
  EXPECT_EQ(app.navigator().state(), GameState::Lobby);
  network.mend();
  // Nothing is tapped in this time: the renewal has to take itself up again.
  phone.wait(20s);
  // The message is read only when the check fails, and then there is an alert to read it from.
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  EXPECT_FALSE(app.loadingOverlay->isShown());
  EXPECT_NE(app.ticket(), ticket);
  // A tap that opens a screen shows that the lobby takes touches again.
  phone.tap("btnStat");
  phone.waitForState(GameState::Statistics);
}

}  // namespace
}  // namespace quillori::test
