#include <nlohmann/json.hpp>

#include "app/GuestLogin.hpp"
#include "app/Loading.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;

class AccountJourney : public Journey {
 protected:
  static void signUp(Phone& phone, const std::array<std::string, 4>& entries) {
    phone.fill("fieldUsername", entries[0]);
    phone.fill("fieldEmail", entries[1]);
    phone.fill("fieldPassword", entries[2]);
    phone.fill("fieldPasswordAgain", entries[3]);
    phone.tap("bFormSubmit");
  }

  const data::AccountFormTexts& t = data::textsFor(rules::Language::English).TEXT.ACCNTFORM;
};

TEST_F(AccountJourney, SigningUpOnOnePhoneLetsAnotherSignIn) {
  Phone& first = newPhone();
  first.tap("bPlayfabSignup");
  first.network().dropReply("registerPlayFabUser");
  signUp(first, {" anna ", "anna@example.org", "s3cret wörd", "s3cret wörd"});
  first.waitForLobby();
  EXPECT_EQ(first.account().name, "anna");
  EXPECT_FALSE(first.sees("fieldUsername") || first.sees("bPlayfabSignup"));

  Phone& second = newPhone({.device = "ipad"});
  second.tap("bPlayfabSignin");
  second.typeSignIn("anna", "wrong one");
  second.waitFor(t.wrongPassword);
  second.typeSignIn("anna", "s3cret wörd");
  second.waitForLobby();
  for (const std::string& secret : {std::string("s3cret"), second.app.ticket()}) {
    EXPECT_THAT(second.log(), Each(Not(HasSubstr(secret))));
  }

  restart(second);
  second.waitForLobby();
  EXPECT_EQ(second.calls().at(1), "loginWithPlayFab");
  EXPECT_EQ(second.app.playerId(), first.app.playerId());
}

TEST_F(AccountJourney, EachBadEntryGetsItsOwnMessage) {
  world().newAccount("anna", "secret1");
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignup");
  const std::pair<std::array<std::string, 4>, std::string> cases[] = {
      {{"bob", "  ", "secret1", "secret1"}, t.incomplete},
      {{"bob", "bob@example.org", "secret1", "secret2"}, t.passwordsDiffer},
      {{"b", "bob@example.org", "secret1", "secret1"}, t.badUsername},
      {{"bob", "bob", "secret1", "secret1"}, t.badEmail},
      {{"bob", "bob@example.org", "short", "short"}, t.badPassword},
      {{"anna", "bob@example.org", "secret1", "secret1"}, t.usernameTaken},
      {{"bob", "anna@example.org", "secret1", "secret1"}, t.emailTaken},
  };
  for (const auto& [entries, message] : cases) {
    signUp(phone, entries);
    phone.waitFor(message, 1s);
  }
  EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
}

TEST_F(AccountJourney, ASignUpThatMadeTheAccountSignsInToItWhenSentAgain) {
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignup");
  phone.network().dropRequest("getAccountInfo", engine::kForever);
  signUp(phone, {"anna", "anna@example.org", "secret1", "secret1"});
  phone.waitFor([&] { return phone.network().count("getAccountInfo") == 1; });
  phone.network().setOffline(true);
  EXPECT_EQ(phone.waitForAlert(60s).message, phone.t().messages.noConnection);
  phone.answerAlert();
  phone.network().mend();
  phone.network().setOffline(false);
  ASSERT_EQ(phone.app.navigator().state(), GameState::SignUp);

  phone.tap("bFormSubmit");
  phone.waitForLobby();
  EXPECT_EQ(phone.account().name, "anna");

  // The name is still taken for anyone who does not know its password.
  Phone& other = newPhone();
  other.tap("bPlayfabSignup");
  signUp(other, {"anna", "other@example.org", "secret2", "secret2"});
  other.waitFor(t.usernameTaken);
  EXPECT_FALSE(other.app.player.authentication.isSignedIn);
}

TEST_F(AccountJourney, ASignUpWhoseReplyWasLostSignsInToTheAccountWhenSentAgain) {
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignup");
  // The server makes the account, and its answers are lost until the connection goes.
  phone.network().dropReply("registerPlayFabUser", engine::kForever);
  signUp(phone, {"anna", "anna@example.org", "secret1", "secret1"});
  phone.waitFor([&] { return phone.network().count("registerPlayFabUser") == 5; }, 60s);
  phone.network().setOffline(true);
  EXPECT_EQ(phone.waitForAlert(60s).message, phone.t().messages.noConnection);
  phone.answerAlert();
  phone.network().mend();
  phone.network().setOffline(false);
  ASSERT_EQ(phone.app.navigator().state(), GameState::SignUp);

  phone.tap("bFormSubmit");
  phone.waitForLobby();
  EXPECT_EQ(phone.account().name, "anna");
}

// The server makes the account and its answers are lost, and the phone lies a month asleep at the form's
// alert, longer than the answer is kept: Retry may no longer send the sign-up, but nothing may go on waiting
// for it, and the same words sent again sign in to the account that it made.
TEST_F(AccountJourney, ASignUpRetriedAfterAMonthAsleepLeavesTheFormUsable) {
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignup");
  phone.network().dropReply("registerPlayFabUser", engine::kForever);
  signUp(phone, {"anna", "anna@example.org", "secret1", "secret1"});
  phone.waitForAlert(2min);
  phone.network().setOffline(true);
  phone.leaveFor(std::chrono::days(31));
  phone.network().setOffline(false);
  phone.network().mend();
  phone.wait(5s);
  ASSERT_NE(phone.alert(), nullptr);
  phone.answerAlert(0);
  phone.wait(1min);
  phone.waitForAnswers();
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_FALSE(phone.app.loadingOverlay->isShown()) << "nothing is on its way";
  ASSERT_EQ(phone.app.navigator().state(), GameState::SignUp);
  phone.tap("bFormSubmit");
  phone.waitForLobby();
  EXPECT_EQ(phone.account().name, "anna");
}

// The same for a new password: the server saves it and its answers are lost, and Retry after a month asleep
// at the alert leaves the form under nothing, its submit button in reach.
TEST_F(AccountJourney, ANewPasswordRetriedAfterAMonthAsleepLeavesTheFormUsable) {
  world().newAccount("anna", "secret1");
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignin");
  phone.tap("bFormForgot");
  phone.fill("fieldEmail", "anna@example.org");
  phone.tap("bFormSubmit");
  phone.waitFor("fieldCode");
  const std::string mail =
      *engine::readFile(std::filesystem::directory_iterator(world().server().outbox())->path());
  phone.fill("fieldCode", mail.substr(mail.find("Code: ") + 6, 8));
  phone.fill("fieldPassword", "brand new");
  phone.network().dropReply("resetPassword", engine::kForever);
  phone.tap("bFormSubmit");
  phone.waitForAlert(2min);
  phone.network().setOffline(true);
  phone.leaveFor(std::chrono::days(31));
  phone.network().setOffline(false);
  phone.network().mend();
  phone.wait(5s);
  ASSERT_NE(phone.alert(), nullptr);
  phone.answerAlert(0);
  phone.wait(1min);
  phone.waitForAnswers();
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_FALSE(phone.app.loadingOverlay->isShown()) << "nothing is on its way";
  EXPECT_TRUE(phone.canReach("bFormSubmit"));
}

TEST_F(AccountJourney, ASignUpWhoseReplyWasLostSignsInToTheAccountWhenSentAgainAfterAClose) {
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignup");
  phone.network().dropReply("registerPlayFabUser", engine::kForever);
  signUp(phone, {"anna", "anna@example.org", "secret1", "secret1"});
  phone.waitFor([&] { return phone.network().count("registerPlayFabUser") == 1; });
  phone.network().mend();
  restart(phone);
  phone.waitForState(GameState::AccountMenu);

  phone.tap("bPlayfabSignup");
  signUp(phone, {"anna", "anna@example.org", "secret1", "secret1"});
  phone.waitForLobby();
  EXPECT_EQ(phone.account().name, "anna");
  EXPECT_THAT(phone.app.player.journal, testing::IsEmpty());
}

// The server makes the account, but its answer comes back in a form the game cannot read, and the game is
// closed: that sign-up is still owed, and the same words sent again sign in to the account that it made.
TEST_F(AccountJourney, ASignUpWhoseAnswerCouldNotBeReadSignsInToTheAccountAfterAClose) {
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignup");
  phone.network().tamper([](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.url.find("registerPlayFabUser") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["SessionTicket"] = "not a ticket\n";
    reply.body = body.dump();
  });
  signUp(phone, {"anna", "anna@example.org", "secret1", "secret1"});
  // Sent again: the first answer has been read, and found unusable.
  phone.waitFor([&] { return phone.network().count("registerPlayFabUser") >= 2; });
  phone.network().mend();
  restart(phone);
  phone.waitForState(GameState::AccountMenu);

  phone.tap("bPlayfabSignup");
  signUp(phone, {"anna", "anna@example.org", "secret1", "secret1"});
  phone.wait(10s);
  EXPECT_FALSE(phone.reads(t.usernameTaken)) << "the player's own account";
  phone.waitForLobby();
  EXPECT_EQ(phone.account().name, "anna");
}

TEST_F(AccountJourney, AForgottenPasswordIsReplacedWithTheMailedCode) {
  const std::string id = world().newAccount("anna", "secret1").id;
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignin");
  phone.tap("bFormForgot");
  phone.fill("fieldEmail", "nobody@example.org");
  phone.tap("bFormSubmit");
  phone.waitFor(t.unknownAccount);
  phone.fill("fieldEmail", "anna@example.org");
  phone.tap("bFormSubmit");

  phone.fill("fieldCode", "0");
  phone.fill("fieldPassword", "brand new");
  phone.tap("bFormSubmit");
  phone.waitFor(t.badCode);
  const std::string mail =
      *engine::readFile(std::filesystem::directory_iterator(world().server().outbox())->path());
  phone.fill("fieldCode", mail.substr(mail.find("Code: ") + 6, 8));
  phone.tap("bFormSubmit");
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), id);
  EXPECT_FALSE(world().call(services::backendCalls::loginWithPlayFab("anna", "secret1")).ok());
}

TEST_F(AccountJourney, ANewPasswordWhoseSignInLostTheConnectionSignsInWhenSentAgain) {
  const std::string id = world().newAccount("anna", "secret1").id;
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignin");
  phone.tap("bFormForgot");
  phone.fill("fieldEmail", "anna@example.org");
  phone.tap("bFormSubmit");
  phone.waitFor("fieldCode");
  const std::string mail =
      *engine::readFile(std::filesystem::directory_iterator(world().server().outbox())->path());
  phone.fill("fieldCode", mail.substr(mail.find("Code: ") + 6, 8));
  phone.fill("fieldPassword", "brand new");
  phone.network().dropRequest("loginWithPlayFab", engine::kForever);
  phone.tap("bFormSubmit");
  phone.waitFor([&] { return phone.network().count("loginWithPlayFab") == 1; });
  phone.network().setOffline(true);
  EXPECT_EQ(phone.waitForAlert(60s).message, phone.t().messages.noConnection);
  phone.answerAlert();
  phone.network().mend();
  phone.network().setOffline(false);

  // The password has been changed: the same code and password, sent again, sign in with it.
  phone.tap("bFormSubmit");
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), id);
}

TEST_F(AccountJourney, ANewPasswordWhoseReplyWasLostSignsInWhenSentAgainAfterAClose) {
  const std::string id = world().newAccount("anna", "secret1").id;
  Phone& phone = newPhone();
  const auto askForCode = [&] {
    phone.tap("bPlayfabSignin");
    phone.tap("bFormForgot");
    phone.fill("fieldEmail", "anna@example.org");
    phone.tap("bFormSubmit");
    phone.waitFor("fieldCode");
  };
  askForCode();
  const std::string mail =
      *engine::readFile(std::filesystem::directory_iterator(world().server().outbox())->path());
  const std::string code = mail.substr(mail.find("Code: ") + 6, 8);
  phone.fill("fieldCode", code);
  phone.fill("fieldPassword", "brand new");
  // The server saves the password, and its answer is lost with the game.
  phone.network().dropReply("resetPassword", engine::kForever);
  phone.tap("bFormSubmit");
  phone.waitFor([&] { return phone.network().count("resetPassword") == 1; });
  phone.network().mend();
  restart(phone);
  phone.waitForState(GameState::AccountMenu);

  // The player asks again, and sends the code and password that were saved.
  askForCode();
  phone.fill("fieldCode", code);
  phone.fill("fieldPassword", "brand new");
  phone.tap("bFormSubmit");
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), id);
}

// The server saves the password, and its answer cannot be read until the player gives up; sent again with the
// same code and password, with the game closed between or not, the form signs in with them.
class UnreadableNewPassword : public AccountJourney, public testing::WithParamInterface<bool> {};

TEST_P(UnreadableNewPassword, SignsInWhenSentAgain) {
  const bool isClosed = GetParam();
  const std::string name = isClosed ? "cas" : "dora";
  const std::string id = world().newAccount(name, "secret1").id;
  Phone& phone = newPhone();
  const auto askForCode = [&] {
    phone.tap("bPlayfabSignin");
    phone.tap("bFormForgot");
    phone.fill("fieldEmail", name + "@example.org");
    phone.tap("bFormSubmit");
    phone.waitFor("fieldCode");
  };
  askForCode();
  const std::string mail = *engine::readFile(world().server().outbox() / ("recovery-" + name + ".txt"));
  const std::string code = mail.substr(mail.find("Code: ") + 6, 8);
  phone.fill("fieldCode", code);
  phone.fill("fieldPassword", "brand new");
  phone.network().tamper([](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.url.find("resetPassword") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Username"] = 5;
    reply.body = body.dump();
  });
  phone.tap("bFormSubmit");
  const engine::Alert alert = phone.waitForAlert(2min);
  phone.answerAlert(alert.cancelIndex());
  phone.wait(2s);
  phone.network().mend();
  phone.wait(2s);
  ASSERT_EQ(phone.alert(), nullptr);
  if (isClosed) {
    restart(phone);
    phone.waitForState(GameState::AccountMenu);
    askForCode();
    phone.fill("fieldCode", code);
    phone.fill("fieldPassword", "brand new");
  }
  // Still on the form unless the sending that met the unreadable answer went on, and signed in.
  phone.wait(10s);
  if (phone.sees("bFormSubmit")) {
    phone.tap("bFormSubmit");
    phone.wait(10s);
    EXPECT_FALSE(phone.reads(t.badCode));
  }
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), id);
}

INSTANTIATE_TEST_SUITE_P(, UnreadableNewPassword, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterAClose" : "OnTheSameForm"; });

TEST_F(AccountJourney, APasswordResetElsewhereHasTheNextRequestSignInAgainOrOut) {
  world().newAccount("anna", "secret1");
  Phone& phone = newPhone({.record = [](PlayerRecord& record) { record.needsHelp = false; }});
  phone.signIn("anna", "secret1");
  phone.waitForLobby();
  const auto reset = [&](std::string_view password) {
    world().call(services::backendCalls::sendAccountRecoveryEmail("anna@example.org"));
    const std::string mail = *engine::readFile(world().server().outbox() / "recovery-anna.txt");
    const std::string code = mail.substr(mail.find("Code: ") + 6, 8);
    ASSERT_TRUE(world().call(services::backendCalls::resetPassword("anna@example.org", code, password)).ok());
  };

  reset("secret1");
  const std::string ended = phone.app.ticket();
  ASSERT_FALSE(world().call(services::backendCalls::getAccountInfo(ended)).ok());
  phone.waitForLiveLobby();
  phone.tap("btnStat");
  phone.waitForState(GameState::Statistics);
  phone.waitFor([&] { return phone.app.ticket() != ended; });
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_TRUE(world().call(services::backendCalls::getAccountInfo(phone.app.ticket())).ok());
  phone.key(engine::Key::Back);
  phone.waitForLobby();

  reset("brand new");
  phone.waitForLiveLobby();
  phone.tap("btnStat");
  EXPECT_EQ(phone.waitForAlert(60s).message, phone.t().messages.storedPasswordRefused);
  phone.answerAlert();
  phone.waitForState(GameState::SignIn);
  EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
  EXPECT_FALSE(phone.sees("header"));
}

// Anna forgets her password on a new phone and sets a new one there by the mailed code. Her tablet, which
// stored the old one, is told at its next start that it no longer works, after one try, and signs in with the
// new one; neither phone's way into the account disturbs the other's.
TEST_F(AccountJourney, APasswordChangedOnOnePhoneIsAskedForAtTheOthersNextStart) {
  const std::string id = world().newAccount("anna", "secret1").id;
  Phone& tablet = newPhone({.record = [](PlayerRecord& record) { record.needsHelp = false; }});
  tablet.signIn("anna", "secret1");
  tablet.waitForLobby();

  Phone& pocket = newPhone({.seed = 2, .record = [](PlayerRecord& record) { record.needsHelp = false; }});
  pocket.tap("bPlayfabSignin");
  pocket.tap("bFormForgot");
  pocket.fill("fieldEmail", "anna@example.org");
  pocket.tap("bFormSubmit");
  pocket.waitFor("fieldCode");
  const std::string mail = *engine::readFile(world().server().outbox() / "recovery-anna.txt");
  pocket.fill("fieldCode", mail.substr(mail.find("Code: ") + 6, 8));
  pocket.fill("fieldPassword", "brand new");
  pocket.tap("bFormSubmit");
  pocket.waitForLobby();
  const std::string pocketsTicket = pocket.app.ticket();

  restart(tablet);
  EXPECT_EQ(tablet.waitForAlert().message, tablet.t().messages.storedPasswordRefused);
  EXPECT_EQ(tablet.network().count("loginWithPlayFab"), 1);
  tablet.answerAlert();
  tablet.waitForState(GameState::SignIn);
  tablet.typeSignIn("anna", "brand new");
  tablet.waitForLobby();
  EXPECT_EQ(tablet.app.playerId(), id);
  EXPECT_EQ(tablet.alert(), nullptr) << "the refused try spent nothing that the new password needs";

  const int signIns = pocket.network().count("loginWithPlayFab");
  pocket.waitForLiveLobby();
  pocket.tap("btnStat");
  pocket.waitForState(GameState::Statistics);
  EXPECT_EQ(pocket.network().count("loginWithPlayFab"), signIns);
  EXPECT_EQ(pocket.app.ticket(), pocketsTicket);
  EXPECT_EQ(pocket.alert(), nullptr);
}

TEST_F(AccountJourney, AnAccountThatHasHadTooManyTriesSaysSoUntilItHasWaited) {
  world().newAccount("anna", "secret1");
  for (int guess = 0; guess < 6; ++guess) {
    world().call(services::backendCalls::loginWithPlayFab("anna", "guess " + std::to_string(guess)));
  }
  Phone& phone = newPhone();
  phone.signIn("anna", "secret1");
  phone.waitFor(t.tooManyTries);
  EXPECT_FALSE(phone.app.player.authentication.isSignedIn);

  // The allowance of wrong passwords fills again with time, which is what this waits out.
  world().timeline().wait(30s);
  phone.typeSignIn("anna", "secret1");
  phone.waitForLobby();
}

// The sign-in form meets a server too busy for one more password, as it says with 503: that is no answer
// about the password, which goes again, and Anna is in the lobby, told nothing. Met by no connection
// instead, she is told so, and the form is hers again: typed anew once the connection is back, the password
// goes once more and signs in, and the first sending does not follow it.
TEST_F(AccountJourney, TheSignInFormThroughABusyServerAndALostConnection) {
  world().newAccount("anna", "secret1");
  Phone& busy = newPhone();
  busy.network().answer("loginWithPlayFab", {.status = 503, .body = R"({"status": "ServiceUnavailable",
      "code": 503, "request": "LoginWithPlayFab", "error": "TooManyRequests", "errorCode": 1092,
      "errorMessage": "the server is busy: try again in a moment"})"});
  busy.signIn("anna", "secret1");
  busy.waitForLobby();
  EXPECT_EQ(busy.alert(), nullptr) << busy.alert()->message;
  EXPECT_EQ(busy.network().count("loginWithPlayFab"), 2);

  Phone& phone = newPhone({.device = "ipad"});
  phone.network().dropRequest("loginWithPlayFab", engine::kForever);
  phone.network().dropRequest("/ping", engine::kForever);
  phone.signIn("anna", "secret1");
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  phone.network().mend();
  phone.answerAlert();
  phone.wait(30s);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  EXPECT_FALSE(phone.app.loadingOverlay->isShown());
  ASSERT_TRUE(phone.sees("bFormSubmit"));
  const int sent = phone.network().count("loginWithPlayFab");
  phone.typeSignIn("anna", "secret1");
  phone.waitForLobby();
  phone.wait(30s);
  EXPECT_EQ(phone.network().count("loginWithPlayFab"), sent + 1);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
}

// A sign-up met by a server too busy for it (503 1092) goes again and makes the account, told nothing; met by
// too many tries from the address (429 1092), it is told so on the form, which is hers again, and the same
// words a moment later make the account.
TEST_F(AccountJourney, ASignUpThroughABusyServerOrTooManyTries) {
  const std::tuple<const char*, int, int> troubles[] = {{"busy", 503, 2}, {"too many tries", 429, 2}};
  for (const auto& [name, status, sent] : troubles) {
    SCOPED_TRACE(name);
    Phone& phone = newPhone();
    phone.tap("bPlayfabSignup");
    phone.network().answer("registerPlayFabUser",
                           {.status = status,
                            .body = fmt::format(R"({{"status": "Busy", "code": {}, "error": "TooManyRequests",
                               "errorCode": 1092, "errorMessage": "try again in a moment"}})",
                                                status)});
    const std::string username = fmt::format("anna{}", status);
    signUp(phone, {username, username + "@example.org", "secret1", "secret1"});
    if (status == 429) {
      phone.waitFor(t.tooManyTries);
      EXPECT_FALSE(phone.app.loadingOverlay->isShown());
      // Nothing goes meanwhile on its own.
      phone.wait(3min);
      EXPECT_EQ(phone.network().count("registerPlayFabUser"), 1);
      phone.tap("bFormSubmit");
    }
    phone.waitForLobby();
    EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
    EXPECT_EQ(phone.network().count("registerPlayFabUser"), sent);
    EXPECT_EQ(phone.account().name, username);
  }
}

TEST_F(AccountJourney, TheBackKeyLeadsOutFormByFormOnAndroidAndAnIPhoneHasNone) {
  Phone& android = newPhone();
  android.tap("bPlayfabSignin");
  android.tap("bFormForgot");
  for (const GameState state : {GameState::SignIn, GameState::AccountMenu}) {
    android.key(engine::Key::Back);
    EXPECT_EQ(android.app.navigator().state(), state);
  }
  // The question's way out is its last button, which the back key presses too.
  for (const bool leaves : {false, true}) {
    android.key(engine::Key::Back);
    EXPECT_EQ(android.waitForAlert().message, android.t().messages.quit);
    leaves ? android.answerAlert(0) : android.key(engine::Key::Back);
    EXPECT_EQ(android.alert(), nullptr);
    EXPECT_EQ(android.engine().exitRequested(), leaves);
  }

  Phone& iphone = newPhone({.device = "iphone"});
  iphone.tap("bPlayfabSignin");
  iphone.key(engine::Key::Back);
  EXPECT_EQ(iphone.app.navigator().state(), GameState::SignIn);
  iphone.tap("bFormClose");
  iphone.key(engine::Key::Back);
  EXPECT_EQ(iphone.alert(), nullptr);
  EXPECT_FALSE(iphone.engine().exitRequested());
}

TEST_F(AccountJourney, ARefusedPhonePermissionLeavesTheAccountMenuAsItWasAndIsAskedForAgainWithItsReason) {
  Phone& phone = newPhone();
  const data::Texts& texts = phone.t();
  phone.waitForState(GameState::AccountMenu);
  phone.waitForAccountMenu();
  const engine::Object menu = phone.find("bPlayfabSignin");
  phone.tap("bLoginGameCentre");
  phone.waitFor(texts.TEXT.STANDIN.phoneQuestion);
  EXPECT_TRUE(phone.sees(texts.TEXT.STANDIN.allow));
  EXPECT_FALSE(phone.sees("permissionReason"));
  phone.tap("sheetCancel");
  const engine::Alert refused = phone.waitForAlert();
  EXPECT_EQ(refused.title, texts.titles.somethingWentWrong);
  EXPECT_EQ(refused.message, texts.messages.guestNeedsPhonePermission);
  EXPECT_EQ(refused.buttons, std::vector{texts.buttons.ok});
  phone.answerAlert();
  EXPECT_EQ(phone.alert(), nullptr) << "one alert, and nothing after it";
  EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu);
  EXPECT_FALSE(phone.app.loadingOverlay->isShown());
  EXPECT_EQ(phone.find("bPlayfabSignin"), menu) << "the menu is not built again";
  EXPECT_THAT(phone.calls(), testing::ElementsAre("getVersion"));

  // The back key refuses as well, and the sheet now says why it asks.
  phone.tap("bLoginGameCentre");
  phone.waitFor(texts.messages.whyPhonePermission);
  phone.key(engine::Key::Back);
  EXPECT_EQ(phone.waitForAlert().message, texts.messages.guestNeedsPhonePermission);
  phone.answerAlert();
  phone.tap("bLoginGameCentre");
  phone.tap("sheetConfirm");
  phone.waitForLobby();

  restart(phone);
  phone.waitForLobby();
  EXPECT_FALSE(phone.reads(texts.TEXT.STANDIN.phoneQuestion));
}

TEST_F(AccountJourney, AGuestLoginSentAgainAsksAgainForAPermissionTakenBackMeanwhile) {
  Phone& phone = newPhone();
  phone.waitForState(GameState::AccountMenu);
  phone.waitForAccountMenu();
  phone.network().dropReply("loginWithCustomID");
  phone.tap("bLoginGameCentre");
  phone.tap("sheetConfirm");
  phone.waitForRequests("loginWithCustomID");
  phone.waitForAnswers();
  EXPECT_EQ(phone.network().count("loginWithCustomID"), 1);
  engine::replaceFile(phone.engine().areas().documents / kPhonePermissionFile, "refused\n");
  phone.waitFor(phone.t().messages.whyPhonePermission);
  EXPECT_EQ(phone.network().count("loginWithCustomID"), 1);
  phone.tap("sheetConfirm");
  phone.waitForLobby();
  EXPECT_EQ(phone.network().count("loginWithCustomID"), 2);
  EXPECT_THAT(phone.account().name, testing::StartsWith("Guest-")) << "the account that the lost reply made";
}

TEST_F(AccountJourney, AResumeDuringASocialSignInLeavesItToItsReplyExceptWhereNoneWillCome) {
  for (const auto& [device, waits] : {std::pair{"android", true}, {"iphone", false}}) {
    Phone& phone = newPhone({.device = device});
    phone.waitForState(GameState::AccountMenu);
    phone.waitForAccountMenu();
    // As the social network's own login leaves it, on its way back.
    phone.app.waitsForSocialSignIn = true;
    phone.network().forgetRequests();
    phone.leaveFor(60s);
    EXPECT_EQ(phone.app.loadingOverlay->isShown(), waits) << device;
    EXPECT_EQ(phone.app.waitsForSocialSignIn, waits) << device;
    // No new start comes of it, however long.
    phone.wait(10s);
    EXPECT_EQ(phone.network().count("getVersion"), 0) << device;
  }
}

TEST_F(AccountJourney, AFormKeepsItsEntriesThroughAResumeWithOrWithoutAConnection) {
  Phone& phone = newPhone();
  phone.tap("bPlayfabSignin");
  phone.fill("fieldUsername", "anna");
  for (const bool offline : {false, true}) {
    phone.network().setOffline(offline);
    phone.leaveFor(60s);
    EXPECT_FALSE(phone.sees("fieldUsername"));
    if (offline) {
      phone.waitForAlert(30s);
      phone.answerAlert();
    }
    phone.waitForState(GameState::SignIn);
    EXPECT_TRUE(phone.reads("anna"));
  }
}

}  // namespace
}  // namespace quillori::test
