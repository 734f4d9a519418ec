#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/SaveFile.hpp"
#include "data/layout/AccountMenu.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

/// Long enough for five re-sends.
constexpr auto kAllRetries = 30s;

class StartJourney : public Journey {
 protected:
  static std::vector<std::string> firstCalls(Phone& phone, std::size_t count) {
    std::vector<std::string> calls = phone.calls();
    calls.resize(count);
    return calls;
  }

  static std::filesystem::path saveFileOf(Phone& phone) {
    return SaveFile(phone.engine().areas().documents, "").path();
  }

  /// A phone that holds a token of the social network.
  Phone& socialPhone(std::string token = {}) {
    const auto reply =
        world().call(services::Call("/social/login", {{"name", "Anna Berg"}, {"password", "secret1"}}));
    if (token.empty()) token = reply.data()["accessToken"].text();
    const std::string picture = world().server().url() + "/v2.10/" + reply.data()["id"].text() + "/picture";
    return newPhone({.record = [=](PlayerRecord& record) {
      record.authentication = {
          .isSignedIn = true, .userName = "ignored", .password = "ignored", .pictureUrl = picture};
      record.socialIdentity.accessToken = token;
    }});
  }
};

TEST_F(StartJourney, AFirstStartLeadsAGuestToTheLobbyAndTheNextLogsInByItself) {
  Phone& phone = newPhone();
  EXPECT_TRUE(exists(saveFileOf(phone)));
  // The splash's moments are what this checks, so the waits are fixed.
  phone.wait(500ms);
  EXPECT_TRUE(phone.sees("makerLogo"));
  phone.wait(2080ms);
  EXPECT_TRUE(phone.sees("titleLogo"));
  EXPECT_THAT(phone.calls(), ElementsAre());
  phone.wait(20ms);
  EXPECT_THAT(phone.calls(), ElementsAre("getVersion"));
  EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu);
  // The faint title goes a little later.
  phone.wait(300ms);
  EXPECT_TRUE(phone.sees("titleLogo"));
  phone.wait(60ms);
  EXPECT_FALSE(phone.sees("titleLogo"));

  phone.wait(2140ms);
  phone.tap(phone.find("bLoginGameCentre").bounds().centre());
  EXPECT_FALSE(phone.app.loadingOverlay->isShown()) << "the buttons wait for the end of the intro";
  phone.waitForAccountMenu();
  phone.tap("bLoginGameCentre");
  phone.waitFor(phone.t().TEXT.STANDIN.phoneQuestion);
  phone.network().dropReply("updateUserTitleDisplayName1");
  phone.tap("sheetConfirm");
  phone.waitForLobby();
  EXPECT_THAT(firstCalls(phone, 6),
              ElementsAre("getVersion", "loginWithCustomID", "updateUserStatistics",
                          "updateUserTitleDisplayName1", "updateUserTitleDisplayName1", "getAccountInfo"));
  EXPECT_TRUE(phone.sees("bHeaderNewGame"));
  EXPECT_EQ(phone.app.headerBar->coins(), 500);
  const Account first = phone.account();
  EXPECT_THAT(first.name, MatchesRegex("Guest-240514[0-9]{6}"));

  restart(phone);
  phone.waitForLobby();
  EXPECT_THAT(firstCalls(phone, 3), ElementsAre("getVersion", "loginWithCustomID", "getAccountInfo"));
  EXPECT_EQ(phone.app.playerId(), first.id);
}

TEST_F(StartJourney, ThePricesAreAskedForTwoSecondsAfterTheApplicationHasLoaded) {
  const TemporaryDirectory directory;
  Phone phone(world(), directory.path(), {.language = rules::Language::English});
  phone.wait(1500ms);
  phone.start();
  phone.wait(490ms);
  EXPECT_EQ(phone.network().count("/store/products"), 0);
  phone.wait(20ms);
  EXPECT_EQ(phone.network().count("/store/products"), 1);
  phone.wait(3s);
  EXPECT_EQ(phone.network().count("/store/products"), 1);
}

TEST_F(StartJourney, MaintenanceAndAnUnsupportedVersionEndTheApplication) {
  const data::Texts& t = data::textsFor(rules::Language::English);
  for (const bool maintenance : {true, false}) {
    world().configure([=](server::Settings& settings) {
      settings.maintenance = maintenance;
      settings.newVersion = maintenance ? "0.14" : "0.15";
    });
    Phone& phone = newPhone();
    EXPECT_EQ(phone.waitForAlert().message,
              (maintenance ? t.messages.maintenance : t.messages.versionUnsupported));
    EXPECT_FALSE(phone.engine().exitRequested());
    phone.answerAlert();
    EXPECT_TRUE(phone.engine().exitRequested());
    EXPECT_THAT(phone.calls(), ElementsAre("getVersion"));
  }
}

TEST_F(StartJourney, AVersionMayComeAsANumber) {
  Phone& phone = newPhone();
  phone.network().answer("getVersion",
                         {.status = 200, .body = R"({"status": "OK", "code": 200, "request": "x",
      "data": {"Data": {"key": "k", "serverstat": "{\"maintenance\": 0, \"old\": 0.13, \"new\": 0.14}"}}})"});
  phone.waitForState(GameState::AccountMenu);
  EXPECT_EQ(phone.app.dictionaryKey, "k");
}

TEST_F(StartJourney, WithoutRepliesTheVersionIsAskedForSixTimesAndThenComesTheAlert) {
  Phone& phone = newPhone();
  phone.network().dropRequest("getVersion", 11);
  phone.wait(2600ms);
  for (int sent = 1; sent < 6; ++sent) {
    phone.wait(4980ms);
    EXPECT_EQ(phone.network().count("getVersion"), sent);
    EXPECT_FALSE(phone.alert());
    phone.wait(20ms);
    EXPECT_EQ(phone.network().count("getVersion"), sent + 1);
  }
  const engine::Alert alert = phone.waitForAlert(0ms);
  EXPECT_EQ(alert.title, "Request Data Failed");
  EXPECT_EQ(alert.message, "30 - " + phone.t().messages.serverNotAnswering);

  // The alert's try counts as the first re-send of the next round.
  phone.answerAlert();
  EXPECT_EQ(phone.waitForAlert(kAllRetries).message, "30 - " + phone.t().messages.serverNotAnswering);
  EXPECT_EQ(phone.network().count("getVersion"), 11);
  phone.answerAlert();
  phone.waitForState(GameState::AccountMenu);
  EXPECT_EQ(phone.network().count("getVersion"), 12);
  EXPECT_EQ(phone.app.retryCount, 0);
}

TEST_F(StartJourney, AnOfflineStartSignsOutAndTheNextLoginFetchesTheDictionaryKey) {
  const Account anna = world().newAccount("Anna");
  Phone& phone = phoneOf(anna);
  phone.network().setOffline(true);
  EXPECT_EQ(phone.waitForAlert(kAllRetries).title, "Network Error");
  EXPECT_EQ(phone.network().count("getVersion"), 6);
  phone.answerAlert();
  EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu);
  EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
  EXPECT_EQ(phone.app.dictionaryKey, "");

  phone.network().setOffline(false);
  phone.tap("bLoginGameCentre");
  phone.waitForLobby();
  EXPECT_NE(phone.app.dictionaryKey, "");
  EXPECT_EQ(phone.app.playerId(), anna.id);
}

TEST_F(StartJourney, AnOfflineStartKeepsWhatTheDeviceKnowsForItsAccountAlone) {
  const Account anna = world().newAccount("Anna");
  Phone& phone = phoneOf(anna, {.record = [](PlayerRecord& record) {
                           record.steals = 9;
                           record.lastWordValue = 400;
                         }});
  phone.network().setOffline(true);
  phone.waitForAlert(kAllRetries);
  phone.answerAlert();
  phone.waitForState(GameState::AccountMenu);
  // Closed at the account menu, and started again with the connection back.
  restart(phone);
  phone.waitForState(GameState::AccountMenu);
  phone.waitForAccountMenu();
  phone.tap("bLoginGameCentre");
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), anna.id);
  EXPECT_EQ(phone.app.player.steals, 9);
  EXPECT_EQ(phone.app.player.lastWordValue, 400);
  // Longer than the help takes to rise over the lobby.
  phone.wait(2s);
  EXPECT_FALSE(phone.sees("btnHelpClose")) << "The first-run help came again";

  // Another account that signs in on the device after such a start gets none of it.
  restart(phone);
  phone.network().setOffline(true);
  phone.waitForAlert(kAllRetries);
  phone.answerAlert();
  phone.network().setOffline(false);
  world().newAccount("bob", "secret1");
  phone.waitForAccountMenu();
  phone.signIn("bob", "secret1");
  phone.waitForLobby();
  EXPECT_NE(phone.app.playerId(), anna.id);
  EXPECT_EQ(phone.app.player.steals, 0);
  phone.waitFor("btnHelpClose");
  EXPECT_TRUE(phone.sees("btnHelpClose"));
}

// The device keeps what it knew of the account, but no way into it: that is the next sign-in's.
TEST_F(StartJourney, AnOfflineStartKeepsNoPasswordTicketOrTokenOfTheSignedOutAccount) {
  const std::string id = world().newAccount("anna", "secret1").id;
  Phone& phone = newPhone({.record = [&id](PlayerRecord& record) {
    record.authentication = {.isSignedIn = true,
                             .userName = "anna",
                             .password = "secret1",
                             .ticket = "ticket-of-anna",
                             .playerId = id,
                             .displayName = "anna"};
    record.socialIdentity = {.accessToken = "token-of-anna", .email = "anna@example.org"};
    record.needsHelp = false;
    record.steals = 9;
  }});
  phone.network().setOffline(true);
  phone.waitForAlert(kAllRetries);
  phone.answerAlert();
  phone.waitForState(GameState::AccountMenu);
  restart(phone);
  phone.waitForState(GameState::AccountMenu);
  ASSERT_EQ(phone.app.player.signedOutRecords.size(), 1);
  const std::string& kept = phone.app.player.signedOutRecords.at(0);
  ASSERT_THAT(kept, HasSubstr(id));
  for (const std::string_view secret : {"secret1", "ticket-of-anna", "token-of-anna", "anna@example.org"}) {
    EXPECT_THAT(kept, Not(HasSubstr(secret))) << secret;
  }

  phone.waitForAccountMenu();
  phone.signIn("anna", "secret1");
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), id);
  EXPECT_EQ(phone.app.player.steals, 9);
  EXPECT_EQ(phone.app.player.authentication.password, "secret1");
}

TEST_F(StartJourney, AFirstGuestSignInCutShortBeforeItsNameIsNamedAtTheNext) {
  // The connection goes at the statistics, or the name is never answered and the game is closed at its alert.
  for (const bool isClosedAtTheAlert : {false, true}) {
    SCOPED_TRACE(isClosedAtTheAlert ? "closed at the alert" : "offline");
    startAfresh();
    Phone& phone = newPhone();
    phone.waitForState(GameState::AccountMenu);
    phone.waitForAccountMenu();
    phone.tap("bLoginGameCentre");
    if (isClosedAtTheAlert) {
      phone.network().dropRequest("updateUserTitleDisplayName1", engine::kForever);
    } else {
      phone.network().dropRequest("updateUserStatistics", engine::kForever);
    }
    phone.tap("sheetConfirm");
    if (isClosedAtTheAlert) {
      EXPECT_THAT(phone.waitForAlert(kAllRetries).message, StartsWith("96 - "));
      restart(phone);
    } else {
      phone.waitFor([&] { return phone.network().count("updateUserStatistics") == 1; });
      phone.network().setOffline(true);
      EXPECT_EQ(phone.waitForAlert(kAllRetries).message, phone.t().messages.noConnection);
      phone.answerAlert();
      phone.network().mend();
      phone.network().setOffline(false);
    }
    phone.waitForState(GameState::AccountMenu);
    phone.waitForAccountMenu();
    phone.tap("bLoginGameCentre");
    phone.waitForLobby();
    EXPECT_THAT(phone.account().name, MatchesRegex("Guest-[0-9]{12}"));
    EXPECT_EQ(phone.app.player.authentication.displayName, phone.account().name);

    // Named once: the next sign-in keeps the name.
    const std::string name = phone.account().name;
    restart(phone);
    phone.waitForLobby();
    EXPECT_EQ(phone.account().name, name);
  }
}

TEST_F(StartJourney, AFirstGuestSignInWhoseReplyDiedWithTheGameIsNamedAtTheNext) {
  Phone& phone = newPhone();
  phone.waitForState(GameState::AccountMenu);
  phone.waitForAccountMenu();
  phone.network().dropReply("loginWithCustomID");
  phone.tap("bLoginGameCentre");
  phone.tap("sheetConfirm");
  phone.waitFor([&] { return phone.network().count("loginWithCustomID") == 1; });
  restart(phone);
  phone.waitForState(GameState::AccountMenu);
  phone.waitForAccountMenu();
  phone.tap("bLoginGameCentre");
  phone.waitForLobby();
  EXPECT_THAT(phone.account().name, MatchesRegex("Guest-[0-9]{12}"));
  EXPECT_EQ(phone.app.player.authentication.displayName, phone.account().name);
}

TEST_F(StartJourney, AfterAnOfflineStartTheTutorialFetchesTheDictionaryKeyToo) {
  Phone& phone = newPhone();
  phone.network().setOffline(true);
  phone.waitForAlert(kAllRetries);
  phone.answerAlert();
  phone.network().setOffline(false);
  phone.tap("bPlayfabTutorial");
  phone.waitForState(GameState::Tutorial);
  EXPECT_NE(phone.app.dictionaryKey, "");

  phone.leaveFor(2min);
  phone.waitForState(GameState::Tutorial);
  EXPECT_EQ(phone.network().count("login"), 0);
}

TEST_F(StartJourney, TheAccountMenuSettlesWhereItsLayoutPutsIt) {
  using namespace data::ACCOUNTMENU;
  Phone& phone = newPhone();
  phone.waitForState(GameState::AccountMenu);
  const auto y = [&](std::string_view name) { return phone.find(name).bounds().centre().y; };
  const auto fromLogo = [&](std::string_view name) { return y(name) - y(LOGO.NAME()); };

  // The mascot rests between its two bounces at 0.55 of its height below the logo's middle, a moment in
  // its dance that only the clock finds.
  phone.wait(1s);
  EXPECT_NEAR(fromLogo(VAKUVICTORY.NAME()), 0.55F * VAKUVICTORY.H, 0.01F);

  // The box comes to rest 5 below its place, half the logo and 0.365 of the box below the logo's middle,
  // and lets the touches through.
  phone.waitForAccountMenu();
  // The logo's middle is 0.51 of its height from the top, whatever the screen's height.
  EXPECT_NEAR(y(LOGO.NAME()), 0.51F * LOGO.H, 0.01F);
  const float box = LOGO.H / 2 + 0.365F * BOXBUTTON.H + 5;
  EXPECT_NEAR(fromLogo(BOXBUTTON.NAME()), box, 0.01F);
  const data::Texts& t = phone.t();
  const std::tuple<const char*, const data::Lines<2>&, float> buttons[] = {
      {"bPlayfabTutorial", t.TEXT.ACCNTTUTOR, 0.29F},
      {"bFacebookSignin", t.TEXT.ACCNTSOCIAL, 0.29F},
      {"bLoginGameCentre", t.TEXT.ACCNTGUEST, 0.29F},
      {"bPlayfabSignup", t.TEXT.ACCNTNEW, 0.29F},
      {"bPlayfabSignin", t.TEXT.ACCNTLOGIN, 0.3F}};
  for (int place = 0; place < 5; ++place) {
    const auto& [id, label, gap] = buttons[place];
    SCOPED_TRACE(id);
    const engine::Box button = phone.find(id).bounds();
    EXPECT_NEAR(button.centre().x, phone.app.metrics.HW, 0.01F);
    EXPECT_NEAR(fromLogo(id), box - 0.28F * BOXBUTTON.H + 1.2F * BSOCIALSIGNIN.H * static_cast<float>(place),
                0.01F);
    for (int line = 0; line < 2; ++line) {
      const engine::Box text = phone.find(label[line].text).bounds();
      EXPECT_NEAR(text.left, button.centre().x - 0.3F * BSOCIALSIGNIN.W, 0.01F);
      EXPECT_NEAR(text.centre().y - button.centre().y,
                  (-0.11F + gap * static_cast<float>(line)) * BSOCIALSIGNIN.H, 0.01F);
    }
  }
}

// A guest's sign-in at a start that the server answers busy or failing, once, goes again: she reaches the
// lobby signed in, told of nothing.
TEST_F(StartJourney, AGuestsSignInMetByABusyOrFailingServerGoesAgain) {
  const std::pair<const char*, engine::HttpResponse> troubles[] = {
      {"busy", {.status = 503, .body = R"({"status": "ServiceUnavailable", "code": 503,
                   "error": "TooManyRequests", "errorCode": 1092,
                   "errorMessage": "the server is busy: try again in a moment"})"}},
      {"failing", {.status = 500, .body = R"({"status": "InternalServerError", "code": 500,
                      "request": "LoginWithCustomID", "errorCode": 1123})"}},
  };
  for (const auto& [name, reply] : troubles) {
    SCOPED_TRACE(name);
    Phone& phone = phoneOf(world().newAccount("Anna"));
    phone.network().answer("loginWithCustomID", reply);
    phone.waitForLobby();
    EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
    EXPECT_TRUE(phone.app.player.authentication.isSignedIn);
    EXPECT_EQ(phone.network().count("loginWithCustomID"), 2);
  }
}

TEST_F(StartJourney, ALoginThatCannotGoOnEndsAtTheAccountMenu) {
  const auto stored = [](bool deviceID) {
    return PhoneOptions{.record = [=](PlayerRecord& record) {
      record.authentication = {.isSignedIn = true, .isDeviceGuest = deviceID};
    }};
  };
  newPhone(stored(false)).waitForState(GameState::AccountMenu);

  // The start-up screen has nothing to touch, so a refusal there leads to the account menu.
  Phone& wary = newPhone(stored(true));
  wary.tap("sheetCancel");
  EXPECT_EQ(wary.waitForAlert().message, wary.t().messages.guestNeedsPhonePermission);
  wary.answerAlert();
  wary.waitForState(GameState::AccountMenu);
  EXPECT_THAT(wary.calls(), ElementsAre("getVersion"));

  Phone& persuaded = newPhone(stored(true));
  persuaded.tap("sheetConfirm");
  persuaded.waitForLobby();

  Phone& banned = phoneOf(world().newAccount("Anna"));
  banned.network().answer("loginWithCustomID",
                          {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
      "request": "x", "error": "AccountBanned", "errorCode": 1002})"});
  EXPECT_EQ(banned.waitForAlert().message, "Account Banned");
  banned.waitForState(GameState::AccountMenu);
}

// The guest's sign-in is refused, and each refusal comes just as the probe finds no connection: at a start
// and at the account menu's guest button alike, the sign-in goes at most the first time and five times more,
// and then she is told, at the account menu, instead of being kept under the overlay for good.
TEST_F(StartJourney, AGuestSignInRefusedWhileTheProbeFindsNoConnectionEndsAtTheAccountMenu) {
  const engine::HttpResponse banned{.status = 400, .body = R"({"status": "BadRequest", "code": 400,
      "request": "x", "error": "AccountBanned", "errorCode": 1002})"};
  const std::pair<const char*, bool> starts[] = {{"start", false}, {"guest button", true}};
  for (const auto& [name, fromMenu] : starts) {
    SCOPED_TRACE(name);
    Phone& phone = fromMenu ? newPhone({.device = "iphone"}) : phoneOf(world().newAccount("Anna"));
    const char* signIn = fromMenu ? "loginWithIOSDeviceID" : "loginWithCustomID";
    if (fromMenu) {
      phone.waitForState(GameState::AccountMenu);
      phone.waitForAccountMenu();
    }
    phone.network().answer(signIn, banned, engine::kForever);
    phone.network().dropRequest("/ping", engine::kForever);
    if (fromMenu) phone.tap("bLoginGameCentre");
    phone.waitFor([&] { return phone.alert() != nullptr || phone.network().count(signIn) > 6; }, 5min);
    EXPECT_LE(phone.network().count(signIn), 6);
    EXPECT_NE(phone.alert(), nullptr) << "still under the overlay";
    if (phone.alert() == nullptr) continue;
    phone.network().mend();
    phone.answerAlert();
    phone.waitForState(GameState::AccountMenu);
    EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
  }
}

// A guest's sign-in at a start is refused just as the connection goes, and nothing gets through after it:
// she is told there is no connection, and the account menu that follows signs her in once it is back.
TEST_F(StartJourney, AGuestSignInRefusedAsTheConnectionGoesEndsAtTheAccountMenu) {
  Phone& phone = phoneOf(world().newAccount("Anna"));
  Network& network = phone.network();
  network.answer("loginWithCustomID", {.status = 429, .body = R"({"status": "TooManyRequests", "code": 429,
      "request": "LoginWithCustomID", "error": "TooManyRequests", "errorCode": 1092})"});
  network.dropRequest("loginWithCustomID", engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  EXPECT_LE(network.count("loginWithCustomID"), 6);
  network.mend();
  phone.answerAlert();
  phone.waitForAccountMenu();
  EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
  phone.tap("bLoginGameCentre");
  phone.waitForLobby();
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
}

// A stored password's or a social token's sign-in at a start is refused for good (banned) while the probe
// finds no connection: the tries run out, she is told once that there is no connection, and once it is back
// and the alert answered she is at the account menu, where a touch works.
TEST_F(StartJourney, ASignInRefusedWhileTheProbeFindsNoConnectionEndsAtTheAccountMenu) {
  const engine::HttpResponse banned{.status = 400, .body = R"({"status": "BadRequest", "code": 400,
      "request": "x", "error": "AccountBanned", "errorCode": 1002})"};
  const std::pair<const char*, bool> accounts[] = {{"password", false}, {"social", true}};
  for (const auto& [name, isSocial] : accounts) {
    SCOPED_TRACE(name);
    if (!isSocial) world().newAccount("anna", "secret1");
    Phone& phone = isSocial ? socialPhone() : newPhone({.record = [](PlayerRecord& record) {
      record.authentication = {.isSignedIn = true, .userName = "anna", .password = "secret1"};
    }});
    const char* signIn = isSocial ? "loginWithFacebook2" : "loginWithPlayFab";
    phone.network().answer(signIn, banned, engine::kForever);
    phone.network().dropRequest("/ping", engine::kForever);
    phone.waitFor([&] { return phone.alert() != nullptr || phone.network().count(signIn) > 6; }, 5min);
    EXPECT_LE(phone.network().count(signIn), 6);
    ASSERT_NE(phone.alert(), nullptr) << "still under the overlay";
    EXPECT_EQ(phone.alert()->message, phone.t().messages.noConnection);
    phone.network().mend();
    phone.answerAlert();
    phone.waitForAccountMenu();
    phone.wait(30s);
    EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
    EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
    phone.tap("bPlayfabSignin");
    phone.waitFor("bFormSubmit");
  }
}

TEST_F(StartJourney, ASimulatorHasNoDeviceToSignInAsAGuest) {
  Phone& phone = newPhone({.settings = [](Settings& settings) { settings.isSimulator = true; }});
  phone.waitForState(GameState::AccountMenu);
  phone.waitForAccountMenu();
  phone.tap("bLoginGameCentre");
  EXPECT_FALSE(phone.app.loadingOverlay->isShown());
  EXPECT_FALSE(phone.sees("sheetConfirm"));
  // Nothing comes of it, however long.
  phone.wait(10s);
  EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu);
  EXPECT_THAT(phone.calls(), ElementsAre("getVersion"));
}

TEST_F(StartJourney, AStoredGuestThatTheBackEndHasForgottenStartsAnew) {
  Phone& phone =
      phoneOf({.id = "GONE", .name = "Anna", .deviceId = "a-device-unheard-of"}, {.device = "iphone"});
  phone.network().dropReply("getAccountInfo");
  phone.waitForLobby();
  EXPECT_THAT(phone.calls(), Contains("loginWithIOSDeviceID"));
  EXPECT_EQ(phone.network().count("getAccountInfo"), 2);
  EXPECT_THAT(phone.account().name, StartsWith("Guest-"));
}

// The ticket goes back in a header on every request to come, where a line break would cut it short.
TEST_F(StartJourney, ATicketThatCouldNotBeSentBackIsRefusedAndTheLoginSentAgain) {
  const Account anna = world().newAccount("Anna");
  Phone& phone = phoneOf(anna);
  const std::string reply = fmt::format(R"({{"status": "OK", "code": 200, "request": "LoginWithCustomID",
      "data": {{"PlayFabId": "{}", "SessionTicket": "{}\r\nX-Other: 1"}}}})",
                                        anna.id, anna.ticket);
  phone.network().answer("loginWithCustomID", {.status = 200, .body = reply});
  phone.waitForLobby();
  EXPECT_EQ(phone.network().count("loginWithCustomID"), 2);
  EXPECT_EQ(phone.app.playerId(), anna.id);
  EXPECT_THAT(phone.log(), Contains(HasSubstr("SessionTicket must be visible ASCII characters")));
}

// A password changed on the other phone is refused once and for all: sent again, it would only spend the
// allowance of wrong passwords that the new one needs.
TEST_F(StartJourney, ARefusedStoredPasswordIsSentOnceAndTheSignInFormOpens) {
  const std::string id = world().newAccount("anna", "brand new").id;
  Phone& phone = newPhone({.record = [&id](PlayerRecord& record) {
    record.authentication = {.isSignedIn = true, .userName = "anna", .password = "secret1", .playerId = id};
    record.needsHelp = false;
  }});
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.storedPasswordRefused);
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 1);
  phone.answerAlert();
  phone.waitForState(GameState::SignIn);
  EXPECT_EQ(phone.app.player.authentication.password, "");
  phone.typeSignIn("anna", "brand new");
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), id);
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 2);
}

// Anna has just mistyped her password on her other phone, at home on the same connection, and spent the
// allowance of wrong tries: this phone's stored password, which is right, is answered "too many tries", and
// she is told that, not that the server is silent.
TEST_F(StartJourney, AStoredPasswordAnsweredTooManyTriesIsToldSo) {
  const std::string id = world().newAccount("anna", "secret1").id;
  for (int guess = 0; guess < 6; ++guess) {
    world().call(services::backendCalls::loginWithPlayFab("anna", "guess " + std::to_string(guess)));
  }
  Phone& phone = newPhone({.record = [&id](PlayerRecord& record) {
    record.authentication = {.isSignedIn = true, .userName = "anna", .password = "secret1", .playerId = id};
    record.needsHelp = false;
  }});
  const std::string message = phone.waitForAlert(kAllRetries).message;
  ASSERT_EQ(phone.network().requests("loginWithPlayFab").back().reply->status, 429);
  EXPECT_THAT(message, Not(HasSubstr(phone.t().messages.serverNotAnswering)));
  EXPECT_THAT(message, HasSubstr(phone.t().TEXT.ACCNTFORM.tooManyTries));
}

/// Where a right stored password goes: at the start, or at a resume after a few minutes away.
struct StoredPasswordRoad {
  const char* name;
  bool isResume;
};

void PrintTo(const StoredPasswordRoad& param, std::ostream* out) {
  *out << param.name;
}

class StoredPasswordJourney : public StartJourney, public testing::WithParamInterface<StoredPasswordRoad> {
 protected:
  /// Anna's phone, on its way to the lobby at a start or back at the lobby before a resume.
  Phone& annasPhone() {
    const std::string id = world().newAccount("anna", "secret1").id;
    Phone& phone = newPhone({.record = [id](PlayerRecord& record) {
      record.authentication = {.isSignedIn = true, .userName = "anna", .password = "secret1", .playerId = id};
      record.needsHelp = false;
      record.hasAskedPushPermission = true;
    }});
    if (GetParam().isResume) {
      phone.waitForLiveLobby();
      phone.waitForAnswers();
    }
    phone.network().forgetRequests();
    return phone;
  }

  /// Lets the phone go on to the stored password, after what the other phone does meanwhile.
  void goOn(
      Phone& phone, const std::function<void()>& meanwhile = [] {}) {
    if (GetParam().isResume) {
      phone.suspend();
      world().timeline().skip(5min);
    }
    meanwhile();
    if (GetParam().isResume) phone.resume();
  }
};

// The server is too busy for one more request just now, as it says with 503: that is no answer about the
// password, which goes again as every request does, and Anna is in the lobby, signed in, told of nothing.
TEST_P(StoredPasswordJourney, ABusyServerAnswersNothingOfThePassword) {
  Phone& phone = annasPhone();
  phone.network().answer("loginWithPlayFab", {.status = 503, .body = R"({"status": "ServiceUnavailable",
      "code": 503, "error": "TooManyRequests", "errorCode": 1092,
      "errorMessage": "the server is busy: try again in a moment"})"});
  goOn(phone);
  phone.waitFor([&] { return phone.network().count("loginWithPlayFab") >= 2 || phone.alert(); }, kAllRetries);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  phone.waitForLobby();
  EXPECT_EQ(phone.app.player.authentication.userName, "anna");
  EXPECT_EQ(phone.app.player.authentication.password, "secret1");
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 2);
}

// The server's queue of slow work, such as checking passwords, is full: it says so with 503, the code of
// too many tries and "the server is busy". That is still no answer about the password, which goes again.
TEST_P(StoredPasswordJourney, AFullQueueOfSlowWorkAnswersNothingOfThePassword) {
  Phone& phone = annasPhone();
  phone.network().answer("loginWithPlayFab", {.status = 503, .body = R"({"status": "ServiceUnavailable",
      "code": 503, "request": "LoginWithPlayFab", "error": "TooManyRequests", "errorCode": 1092,
      "errorMessage": "the server is busy: try again in a moment"})"});
  goOn(phone);
  phone.waitFor([&] { return phone.network().count("loginWithPlayFab") >= 2 || phone.alert(); }, kAllRetries);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  phone.waitForLobby();
  EXPECT_EQ(phone.app.player.authentication.password, "secret1");
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 2);
}

// Her other phone has just spent the address's tries: this one's right password is answered so, once, and
// a minute later the same password typed in the form that opened signs in.
TEST_P(StoredPasswordJourney, TooManyTriesOpensTheFormThatWorksAMinuteLater) {
  Phone& phone = annasPhone();
  goOn(phone, [this] {
    for (int guess = 0; guess < 6; ++guess) {
      world().call(services::backendCalls::loginWithPlayFab("anna", "guess " + std::to_string(guess)));
    }
  });
  EXPECT_THAT(phone.waitForAlert(kAllRetries).message, HasSubstr(phone.t().TEXT.ACCNTFORM.tooManyTries));
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 1);
  phone.answerAlert();
  phone.waitForState(GameState::SignIn);
  EXPECT_EQ(phone.alert(), nullptr);
  world().timeline().wait(1min);
  phone.typeSignIn("anna", "secret1");
  phone.waitForLobby();
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 2);
}

INSTANTIATE_TEST_SUITE_P(, StoredPasswordJourney,
                         testing::Values(StoredPasswordRoad{"AtAStart", false},
                                         StoredPasswordRoad{"AtAResume", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A server that keeps failing is another matter: that is tried as every request is.
TEST_F(StartJourney, AStoredPasswordThatTheServerKeepsFailingSignsOutWithItsAlert) {
  world().newAccount("anna", "secret1");
  Phone& phone = newPhone({.record = [](PlayerRecord& record) {
    record.authentication = {.isSignedIn = true, .userName = "anna", .password = "secret1"};
  }});
  phone.network().answer("loginWithPlayFab", {.status = 500, .body = R"({"status": "InternalServerError",
      "code": 500, "request": "LoginWithPlayFab", "errorCode": 1123})"},
                         engine::kForever);
  EXPECT_THAT(phone.waitForAlert(kAllRetries).message, StartsWith("27 - "));
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 6);
  EXPECT_EQ(phone.app.player.authentication.userName, "");
  phone.answerAlert();
  // Past the pause before a re-send: none comes.
  phone.wait(6s);
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), 6);
  EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu);
}

TEST_F(StartJourney, ASocialTokenTakesPrecedenceAndBringsThePicture) {
  Phone& phone = socialPhone();
  phone.network().dropRequest("loginWithFacebook2");
  phone.network().dropRequest("/picture");
  phone.waitForLobby();
  EXPECT_THAT(firstCalls(phone, 3), ElementsAre("getVersion", "loginWithFacebook2", "loginWithFacebook2"));
  const std::string& picture = phone.app.player.authentication.picture;
  EXPECT_EQ(picture, phone.app.playerId() + ".png");
  EXPECT_TRUE(exists(phone.engine().areas().temporary / picture));
}

TEST_F(StartJourney, AnExpiredSocialTokenSignsOut) {
  Phone& phone = socialPhone("expired");
  EXPECT_THAT(phone.waitForAlert().message, StartsWith("102 - "));
  phone.answerAlert();
  phone.waitForState(GameState::AccountMenu);
  EXPECT_EQ(phone.app.player.socialIdentity.accessToken, "");
}

TEST_F(StartJourney, ABrokenSaveFileIsKeptAndAFailedSaveIsLogged) {
  Phone& phone = newPhone({.language = rules::Language::Dutch});
  const std::filesystem::path file = saveFileOf(phone);
  engine::replaceFile(file, "not a record");
  restart(phone);
  EXPECT_THAT(phone.log(), Contains(HasSubstr("save.kpw.unusable-1")));
  phone.waitFor(data::textsFor(rules::Language::Dutch).TEXT.ACCNTGUEST[0].text);

  remove_all(file.parent_path());
  engine::replaceFile(file.parent_path(), "in the folder's way");
  phone.leaveFor(1s);
  EXPECT_THAT(phone.log(), Contains(HasSubstr("The player record was not saved")));
}

}  // namespace
}  // namespace quillori::test
