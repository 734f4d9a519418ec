#include "Steps.hpp"
#include "app/Loading.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"
#include "data/Constants.hpp"
#include "support/Games.hpp"

namespace quillori::test {
namespace {

using engine::Key;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kCounters = "putAchiementsCounter";
constexpr const char* kRegistration = "registerPush";

class SettingsJourney : public Journey {
 protected:
  Phone& inSettings(PhoneOptions options = {}) {
    Phone& phone = guest("Anna", std::move(options));
    phone.waitFor([&] { return phone.app.isPushTokenSent; });
    openSettings(phone);
    phone.network().forgetRequests();
    phone.speaker().clear();
    return phone;
  }
};

TEST_F(SettingsJourney, TheSoundSwitchesActAtOnceAndSurviveARestart) {
  Phone& anna = inSettings();
  anna.tap("btnSFX");
  anna.tap("btnMusic");
  anna.tap("btnMusic");
  EXPECT_EQ(anna.speaker().count("sfx_PressButt"), 1);
  EXPECT_TRUE(anna.speaker().playing("Quillori.mp3"));
  anna.tap("btnMusic");
  EXPECT_FALSE(anna.speaker().playing("Quillori.mp3"));

  restart(anna);
  anna.waitForLobby();
  openSettings(anna);
  anna.tap("btnSFX");
  EXPECT_THAT(anna.speaker().sounds(), testing::IsEmpty());
  anna.tap("btnMusic");
  EXPECT_EQ(anna.speaker().count("sfx_PressButt"), 1);
  EXPECT_TRUE(anna.speaker().playing("Quillori.mp3"));
}

// Re-sent as every request is, under the same key.
TEST_F(SettingsJourney, TheNotificationSwitchTellsTheServerAndResendsALostRequest) {
  Phone& anna = inSettings();
  anna.network().dropRequest(kRegistration);
  anna.tap("btnNotif");
  anna.wait(data::kRetryDelay - 100ms);
  EXPECT_EQ(anna.network().count(kRegistration), 1);
  EXPECT_TRUE(anna.engine().activityIndicator());
  anna.wait(200ms);
  EXPECT_FALSE(anna.engine().activityIndicator());
  EXPECT_THAT(anna.network().requests(kRegistration).at(1).request.body, HasSubstr(R"("enabled":false)"));

  restart(anna);
  anna.waitFor([&] { return anna.app.isPushTokenSent; });
  EXPECT_THAT(anna.network().requests(kRegistration).at(0).request.body, HasSubstr(R"("enabled":false)"));
}

// The switch's request never gets through, and the phone lies a month asleep at its alert: awake, the switch
// still reaches the services, for telling them twice changes nothing, and the settings wait for nothing.
TEST_F(SettingsJourney, TheNotificationSwitchOwedThroughAMonthAsleepReachesTheServices) {
  Phone& anna = inSettings();
  anna.network().dropRequest(kRegistration, engine::kForever);
  anna.tap("btnNotif");
  anna.waitForAlert(2min);
  anna.network().setOffline(true);
  anna.leaveFor(std::chrono::days(31));
  anna.network().setOffline(false);
  anna.network().mend();
  anna.wait(5s);
  if (anna.alert() != nullptr) anna.answerAlert(0);
  anna.wait(2min);
  anna.waitForAnswers();
  const auto sent = anna.network().requests(kRegistration);
  ASSERT_FALSE(sent.empty());
  EXPECT_THAT(sent.back().request.body, HasSubstr(R"("enabled":false)"));
  EXPECT_TRUE(sent.back().reply.has_value()) << "the last registration was answered";
  EXPECT_FALSE(anna.engine().activityIndicator()) << "nothing is on its way";
}

// With the settings open past the week that a ticket lasts, the switch and the language still reach the
// services: a refusal of the ticket is no answer. Nor is a connection that goes during the sign-in that
// renews the ticket: the registration goes once it is back, and nothing is left turning or on the screen.
class RegistrationAfterAWeek : public SettingsJourney,
                               public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(RegistrationAfterAWeek, ReachesTheServices) {
  const auto [isLanguage, blinks] = GetParam();
  Phone& anna = inSettings();
  world().timeline().skip(std::chrono::days(8));
  if (blinks) {
    anna.network().dropRequest("loginWithCustomID", engine::kForever);
    anna.network().dropRequest("/ping", engine::kForever);
  }
  if (isLanguage) {
    anna.tap("btnLanguageSelection");
    anna.tap("butt_lang_2nl1.png");
    anna.key(Key::Back);
    // It takes effect as the settings are left.
    anna.arriveAt(GameState::AppLanguage);
    anna.tap("bHeaderBack");
    anna.waitForState(GameState::Lobby);
  } else {
    anna.tap("btnNotif");
  }
  if (blinks) {
    EXPECT_EQ(anna.waitForAlert(2min).message, anna.t().messages.noConnection);
    anna.network().mend();
    anna.answerAlert();
  }
  anna.waitFor(
      [&] {
        const auto sent = anna.network().requests(kRegistration);
        return !sent.empty() &&
               sent.back().request.body.find(isLanguage ? R"("language":"NL")" : R"("enabled":false)") !=
                   std::string::npos &&
               sent.back().reply && (!blinks || sent.back().reply->status == 200);
      },
      1min);
  anna.waitForAnswers();
  const auto sent = anna.network().requests(kRegistration);
  ASSERT_FALSE(sent.empty());
  EXPECT_THAT(sent.back().request.body, HasSubstr(isLanguage ? R"("language":"NL")" : R"("enabled":false)"));
  ASSERT_TRUE(sent.back().reply);
  EXPECT_TRUE(services::Reply::parse(sent.back().reply->body).value().ok());
  EXPECT_THAT(anna.app.player.journal, testing::IsEmpty());
  EXPECT_FALSE(anna.engine().activityIndicator());
  EXPECT_EQ(anna.alert(), nullptr) << anna.alert()->message;
}

INSTANTIATE_TEST_SUITE_P(, RegistrationAfterAWeek, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "TheLanguage" : "TheSwitch") +
                                  (std::get<1>(info.param) ? "ThroughABlinkAtTheRenewal" : "");
                         });

// Anna leaves her account while the switch's registration waits with the renewal for the connection: nothing
// of the old account goes with the next one's ticket, and nothing is left turning at the account menu.
TEST_F(SettingsJourney, ASignOutWhileTheSwitchWaitsWithTheRenewalLeavesNothingTurning) {
  Phone& anna = inSettings();
  world().timeline().skip(std::chrono::days(8));
  anna.network().dropRequest("loginWithCustomID", engine::kForever);
  anna.network().dropRequest("/ping", engine::kForever);
  anna.tap("btnNotif");
  EXPECT_EQ(anna.waitForAlert(2min).message, anna.t().messages.noConnection);
  anna.answerAlert();
  anna.tap("btnLoginQuillori");
  anna.waitForState(GameState::AccountMenu);
  const int signIns = anna.network().count("loginWithCustomID");
  anna.network().mend();
  anna.wait(30s);
  EXPECT_FALSE(anna.engine().activityIndicator());
  EXPECT_EQ(anna.alert(), nullptr) << anna.alert()->message;
  EXPECT_FALSE(anna.app.player.authentication.isSignedIn);
  EXPECT_EQ(anna.network().count("loginWithCustomID"), signIns) << "no sign-in behind the player's back";
}

// The lobby's own registration, at each start and resume, goes through the same door.
TEST_F(SettingsJourney, ARegistrationAtAResumeThatMetNoReplyIsSentAgain) {
  Phone& anna = inSettings();
  anna.network().dropRequest(kRegistration);
  anna.leaveFor(2h);
  anna.waitFor([&] { return anna.network().count(kRegistration) == 1; }, 60s);
  // Long enough for the one try again, and for any further one that must not come.
  anna.wait(2min);
  const auto sent = anna.network().requests(kRegistration);
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].request.headers.at("Idempotency-Key"), sent[1].request.headers.at("Idempotency-Key"));
  EXPECT_TRUE(anna.app.isPushTokenSent);
}

TEST_F(SettingsJourney, AFingerThatMovesAlongThePageScrollsItAndOpensNothing) {
  Phone& anna = inSettings();
  const engine::Point start = anna.locate("btnCredits");
  anna.speaker().clear();
  anna.drag(start, start + engine::Point{0, 6});
  // Long enough for a screen that must not open.
  anna.wait(1s);
  EXPECT_EQ(anna.app.navigator().state(), GameState::SettingsMenu);
  EXPECT_EQ(anna.speaker().count("sfx_PressButt"), 0) << "The button sounds as it acts";
  // By no more than 5 points, the button keeps the finger.
  anna.drag(start, start + engine::Point{0, 5});
  anna.waitForState(GameState::Credits);
  EXPECT_EQ(anna.speaker().count("sfx_PressButt"), 1);
}

TEST_F(SettingsJourney, TheCreditsLeadBackAndTheSettingsWaitBeforeTheyCanBeLeft) {
  Phone& anna = inSettings();
  anna.tap("btnCredits");
  anna.waitForState(GameState::Credits);
  EXPECT_TRUE(anna.sees("Special Thanks"));
  anna.tap("bHeaderBack");
  // Just short of the settings' entry delay, before which they cannot be left.
  anna.wait(1100ms);
  anna.key(Key::Back);
  anna.tap("bHeaderBack");
  EXPECT_EQ(anna.app.navigator().state(), GameState::SettingsMenu);
  anna.wait(100ms);
  anna.key(Key::Back);
  anna.waitForState(GameState::Lobby);
}

TEST_F(SettingsJourney, WhatIsOfferedFollowsThePlatformAndTheBackEnd) {
  Phone& android = inSettings();
  EXPECT_FALSE(android.sees("btnRestore"));
  EXPECT_TRUE(android.sees(android.settings.appVersion + ".0"));

  Phone& iphone = inSettings({.device = "iphone", .settings = [](Settings& settings) {
                                settings.identifiers.productionTitleId = settings.identifiers.titleId;
                              }});
  EXPECT_TRUE(iphone.canReach("btnRestore"));
  EXPECT_TRUE(iphone.sees(iphone.settings.appVersion + ".1"));
}

TEST_F(SettingsJourney, TheVersionStandsUnderTheButtonsClearOfThePagesCorner) {
  // The corner's flowers lie beside the column of buttons, so the version keeps within its width.
  for (const char* device : {"android", "ipad"}) {
    Phone& phone = inSettings({.device = device});
    const engine::Box help = phone.sight().named("butt_support1.png").back().bounds();
    const engine::Box version = phone.sight().named(phone.settings.appVersion + ".0").back().bounds();
    EXPECT_GE(version.top, help.bottom) << device;
    EXPECT_GT(version.left, help.left) << device;
    EXPECT_LE(version.right, help.right) << device;

    // Where the buttons fill the page, the page scrolls to it.
    const std::string text = phone.settings.appVersion + ".0";
    phone.wheel("butt_support1.png", {0, -200});
    phone.waitFor([&] {
      return phone.sight().named(text).back().bounds().bottom <= phone.engine().device().screenBox().bottom;
    });
    EXPECT_LE(phone.sight().named(text).back().bounds().bottom, phone.engine().device().screenBox().bottom)
        << device;
  }
}

TEST_F(SettingsJourney, RestoringWaitsUnderTheIndicatorForTheStoresAnswer) {
  Phone& anna = inSettings({.device = "iphone"});
  anna.tap("btnRestore");
  EXPECT_TRUE(anna.engine().activityIndicator());
  EXPECT_EQ(anna.waitForAlert().message, anna.t().TEXT.NOTHINGTORESTORE);
  anna.answerAlert();
  EXPECT_FALSE(anna.engine().activityIndicator());
}

TEST_F(SettingsJourney, RestoringBringsWhatWasBoughtOnAnotherDevice) {
  const Account anna = world().newAccount("Anna");
  const auto asked = [](PlayerRecord& record) { record.hasAskedPushPermission = true; };
  Phone& tablet = phoneOf(anna, {.device = "ipad", .record = asked});
  tablet.waitFor("btnUpgrade");
  openSettings(tablet);

  Phone& iphone = phoneOf(anna, {.device = "iphone", .record = asked});
  for (const char* button : {"btnUpgrade", "btnShopPremiumGold", "sheetConfirm"}) {
    iphone.tap(button);
  }
  iphone.waitUntilGone("btnUpgrade");
  EXPECT_FALSE(tablet.app.entitlements.isPremium);

  tablet.tap("btnRestore");
  EXPECT_EQ(tablet.waitForAlert().message, tablet.t().messages.purchasesRestored);
  tablet.answerAlert();
  EXPECT_TRUE(tablet.app.entitlements.isPremium);
  tablet.tap("bHeaderBack");
  tablet.waitForLobby();
  EXPECT_FALSE(tablet.sees("btnUpgrade"));
}

TEST_F(SettingsJourney, TheKeyLeavesWhileTheNotificationSwitchWaitsAndTheServerStillHearsOfIt) {
  Phone& anna = inSettings();
  anna.network().dropRequest(kRegistration);
  anna.tap("btnNotif");
  anna.key(Key::Back);
  anna.waitForState(GameState::Lobby, 1s);
  EXPECT_FALSE(anna.engine().activityIndicator());
  anna.waitFor([&] { return anna.network().count(kRegistration) == 2; });
}

TEST_F(SettingsJourney, ALanguageChosenJustBeforeANotificationLeadsAwayTakesEffect) {
  const data::Texts& dutch = data::textsFor(rules::Language::Dutch);
  const data::Texts& english = data::textsFor(rules::Language::English);
  Phone& anna = inSettings();
  anna.tap("btnLanguageSelection");
  anna.waitForState(GameState::AppLanguage);
  anna.tap("butt_lang_2nl1.png");
  anna.suspend();
  inviteToGame(world(), world().newAccount("Bo"), anna.account());
  anna.waitFor([&] { return anna.app.pendingPush.has_value(); });
  anna.resume();
  anna.waitForLobby();
  EXPECT_EQ(&anna.t(), &dutch);
  EXPECT_TRUE(anna.sees(dutch.TEXT.BTNSETTING.text));
  anna.screenshot("languageAfterANotification");

  // What the picker shows in force is in force, and the language left behind can be chosen again.
  openSettings(anna);
  anna.tap("btnLanguageSelection");
  anna.waitForState(GameState::AppLanguage);
  EXPECT_TRUE(anna.sees("butt_lang_2nl2.png"));
  anna.tap("butt_lang_1en1.png");
  anna.arriveAt(GameState::AppLanguage);
  anna.tap("bHeaderBack");
  anna.waitForLobby();
  EXPECT_TRUE(anna.sees(english.TEXT.BTNSETTING.text));
  restart(anna);
  anna.waitForLobby();
  EXPECT_TRUE(anna.sees(english.TEXT.BTNSETTING.text));
}

// In a country whose language is still to come the game speaks English, and the picker says so.
TEST_F(SettingsJourney, AFirstStartWhereTheLanguageIsToComeMarksEnglishAsInForce) {
  const data::Texts& english = data::textsFor(rules::Language::English);
  for (const auto& [language, flag] : {std::pair{rules::Language::French, "butt_lang_4fr1.png"},
                                       std::pair{rules::Language::German, "butt_lang_7de1.png"},
                                       std::pair{rules::Language::Spanish, "butt_lang_8es1.png"}}) {
    Phone& anna = inSettings({.language = language});
    EXPECT_EQ(&anna.t(), &english);
    anna.tap("btnLanguageSelection");
    anna.waitForState(GameState::AppLanguage);
    EXPECT_EQ(anna.find("btnFlagON").bounds().centre(), anna.find("butt_lang_1en2.png").bounds().centre())
        << flag;
    EXPECT_FALSE(anna.sees("butt_lang_1en1.png")) << flag;
    EXPECT_TRUE(anna.sees(flag)) << "the coming language is not in force";

    // Another language chosen and English again: the game speaks each, and keeps English.
    anna.tap("butt_lang_2nl1.png");
    anna.tap("butt_lang_1en1.png");
    anna.arriveAt(GameState::AppLanguage);
    anna.tap("bHeaderBack");
    anna.waitForLobby();
    EXPECT_TRUE(anna.sees(english.TEXT.BTNSETTING.text));
    EXPECT_EQ(anna.app.player.selection.appLanguage, rules::Language::English);
  }
}

TEST_F(SettingsJourney, ANewLanguageTakesEffectOnLeavingThePicker) {
  const data::Texts& dutch = data::textsFor(rules::Language::Dutch);
  Phone& anna = inSettings();
  anna.tap("btnLanguageSelection");
  anna.speaker().clear();
  anna.tap(anna.find("butt_lang_4fr1.png").bounds().centre());
  anna.tap(anna.find("btnFlagON").bounds().centre());
  EXPECT_EQ(anna.speaker().count("sfx_PressButt"), 0);
  anna.tap("butt_lang_2nl1.png");
  anna.key(Key::Back);
  EXPECT_TRUE(anna.sees("butt_lang_2nl2.png"));
  EXPECT_TRUE(anna.sees("butt_lang_1en1.png"));
  EXPECT_NE(&anna.t(), &dutch);

  anna.arriveAt(GameState::AppLanguage);
  anna.tap("bHeaderBack");
  anna.waitForState(GameState::Lobby);
  EXPECT_TRUE(anna.sees(dutch.TEXT.BTNSETTING.text));
  openSettings(anna);
  anna.tap("btnLinkFB");
  EXPECT_EQ(anna.waitForAlert().message, dutch.messages.socialLinkNeeded);
  anna.answerAlert(1);
  EXPECT_FALSE(anna.app.loadingOverlay->isShown());

  restart(anna);
  anna.waitForLobby();
  EXPECT_TRUE(anna.sees(dutch.TEXT.BTNSETTING.text));
}

// The sign-out is the device's at once, so that a game closed right after it stays signed out; the counters
// still leave, under the leaving account's ticket, whatever becomes of them.
TEST_F(SettingsJourney, ASignOutHappensAtOnceWhateverTheCounterUploadMeets) {
  const std::vector<std::pair<std::string_view, std::function<void(Network&)>>> troubles{
      {"held", [](Network& network) { network.holdReply(kCounters); }},
      {"lost", [](Network& network) { network.dropRequest(kCounters, engine::kForever); }},
      {"refused",
       [](Network& network) {
         network.answer(kCounters, {.status = 200, .body = R"({"status": "BadRequest", "code": 400})"});
       }},
      {"offline", [](Network& network) { network.setOffline(true); }},
  };
  for (const auto& [name, trouble] : troubles) {
    SCOPED_TRACE(name);
    Phone& anna = inSettings({.record = [](PlayerRecord& record) { record.steals = 7; }});
    const std::string ticket = anna.app.ticket();
    trouble(anna.network());
    anna.tap("btnLoginQuillori");
    anna.waitForState(GameState::AccountMenu, 1s);
    EXPECT_FALSE(anna.app.player.authentication.isSignedIn);
    EXPECT_FALSE(anna.sees("btnCredits"));
    EXPECT_FALSE(anna.sees("bHeaderBack"));
    const std::vector<Network::Record> sent = anna.network().requests(kCounters);
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent.at(0).request.body, HasSubstr(R"("Achv_steal_word":7)"));
    EXPECT_EQ(sent.at(0).request.headers.at("Authorization"), "Bearer " + ticket);

    anna.network().mend();
    restart(anna);
    anna.waitForState(GameState::AccountMenu);
    EXPECT_FALSE(anna.app.player.authentication.isSignedIn);
    EXPECT_EQ(anna.alert(), nullptr);
  }
}

// The counters are owed until the services have them: after an unlock, and at a sign-out, where they go
// under the leaving account's ticket and nobody signs in for them.
class OwedCounters : public SettingsJourney, public testing::WithParamInterface<bool> {};

TEST_P(OwedCounters, ThatMetNoConnectionAreStoredOnceItIsBack) {
  const bool isSignOut = GetParam();
  Phone& anna = inSettings({.record = [](PlayerRecord& record) { record.steals = 7; }});
  const Account account = anna.account();
  anna.network().setOffline(true);
  if (isSignOut) {
    // Signed out at once, and the game closed right after, as when the phone is handed on.
    anna.tap("btnLoginQuillori");
    anna.waitForState(GameState::AccountMenu);
    anna.network().setOffline(false);
    restart(anna);
    anna.waitForState(GameState::AccountMenu);
  } else {
    anna.app.achievementChecks->checkAchievement(data::achievements::kFirstChallenge);
    // A minute offline, over which the counters' sends give up and leave them owed.
    anna.wait(1min);
    anna.network().setOffline(false);
  }
  const int signIns = anna.network().count("/api/login");
  // Long enough for the journal's tries and for any sign-in that they would wrongly start.
  anna.wait(2min);
  const services::Reply lobby = world().run(account, services::Action::GetLobby);
  EXPECT_EQ(lobby.results()["achievement"]["Achv_steal_word"].integerOr(0), 7);
  EXPECT_EQ(anna.network().count("/api/login"), signIns);
  EXPECT_THAT(anna.app.player.journal, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, OwedCounters, testing::Bool(),
                         [](const auto& info) { return info.param ? "AtASignOut" : "AtAnUnlock"; });

// "Too busy" and the server's own failures answer nothing: what met them stays owed, also across a close.
TEST_F(SettingsJourney, CountersMetByABusyServerAreStillOwedAfterAClose) {
  const std::vector<std::pair<std::string_view, std::string>> troubles{
      {"busy", R"({"status": "TooManyRequests", "code": 429, "errorCode": 1092, "error": "wait a moment"})"},
      {"failing", R"({"status": "ServerError", "code": 500, "errorCode": 1000, "error": "it broke"})"},
  };
  for (const auto& [name, body] : troubles) {
    SCOPED_TRACE(name);
    Phone& anna = inSettings({.record = [](PlayerRecord& record) { record.steals = 7; }});
    const Account account = anna.account();
    anna.network().answer(kCounters, {.status = 200, .body = body});
    anna.app.achievementChecks->checkAchievement(data::achievements::kFirstChallenge);
    anna.waitFor([&] { return anna.network().count(kCounters) == 1; });
    anna.waitForAnswers();
    restart(anna);
    anna.waitForLobby();
    anna.waitFor([&] { return anna.app.player.journal.empty(); }, 2min);
    const services::Reply lobby = world().run(account, services::Action::GetLobby);
    EXPECT_EQ(lobby.results()["achievement"]["Achv_steal_word"].integerOr(0), 7);
    EXPECT_THAT(anna.app.player.journal, testing::IsEmpty());
  }
}

// An upload that the journal is still re-sending when its account signs out and another signs in goes on
// under the leaving account's ticket, never under the newcomer's.
TEST_F(SettingsJourney, CountersOnTheirWayAtASignOutAreNeverStoredAsTheNextAccounts) {
  Phone& anna = guest("Anna", {.record = [](PlayerRecord& record) { record.steals = 7; }});
  const Account annaAccount = anna.account();
  const Account bob = world().newAccount("bob", "secret1");
  // Nothing that the phone sends while Anna is signed in on it gets through; what it sends as anybody else
  // does.
  const auto troubled = [&anna, &annaAccount] {
    anna.network().dropRequest(
        [&anna, &annaAccount](const engine::HttpRequest& request) {
          return request.body.find(kCounters) != std::string::npos && anna.app.playerId() == annaAccount.id;
        },
        engine::kForever);
  };
  troubled();
  anna.app.achievementChecks->checkAchievement(data::achievements::kFirstChallenge);
  anna.waitForRequests(kCounters);
  anna.waitForAnswers();
  ASSERT_THAT(anna.app.player.journal, HasSubstr("counters"));
  // The start pays it again from the journal, and meets the same trouble.
  restart(anna);
  troubled();
  anna.waitForLobby();
  openSettings(anna);
  // Anna leaves just after one of its tries, and Bob signs in before the next.
  const int tries = anna.network().count(kCounters);
  anna.waitFor([&] { return anna.network().count(kCounters) > tries; });
  anna.tap("btnLoginQuillori");
  anna.waitForState(GameState::AccountMenu);
  // Bob's sign-in takes a moment longer, as the connection blinks.
  anna.network().dropReply("/api/getAccountInfo", 2);
  anna.signIn("bob", "secret1");
  anna.waitForLobby();
  ASSERT_EQ(anna.app.playerId(), bob.id);
  anna.waitFor([&] { return anna.app.player.journal.empty(); }, 2min);

  EXPECT_EQ(
      world().run(bob, services::Action::GetLobby).results()["achievement"]["Achv_steal_word"].integerOr(0),
      0);
  EXPECT_EQ(world()
                .run(annaAccount, services::Action::GetLobby)
                .results()["achievement"]["Achv_steal_word"]
                .integerOr(0),
            7);
  EXPECT_THAT(anna.app.player.journal, testing::IsEmpty());
}

// Ann's pocket phone signs out while offline, owing its counters, and her tablet, signed in all the while,
// counts more and uploads them. The pocket's upload, paid once its connection is back, sets back nothing that
// the tablet counted, and the sign-out touches neither the tablet's ticket nor its record.
TEST_F(SettingsJourney, CountersOwedByOnePhoneSetBackNothingThatTheOtherCounted) {
  const Account ann = world().newAccount("ann", "secret1");
  const auto annsPhone = [&](int steals, std::uint64_t seed) -> Phone& {
    Phone& phone = newPhone({.seed = seed, .record = [&ann, steals](PlayerRecord& record) {
                               record.needsHelp = false;
                               record.hasAskedPushPermission = true;
                               record.steals = steals;
                               record.authentication = {.isSignedIn = true,
                                                        .userName = "ann",
                                                        .password = "secret1",
                                                        .playerId = ann.id,
                                                        .displayName = "ann"};
                             }});
    phone.waitForLobby();
    return phone;
  };
  const auto storedSteals = [&] {
    return world()
        .run(ann, services::Action::GetLobby)
        .results()["achievement"]["Achv_steal_word"]
        .integerOr(0);
  };
  Phone& pocket = annsPhone(3, 1);
  Phone& tablet = annsPhone(9, 2);
  const std::string ticket = tablet.app.ticket();
  openSettings(pocket);
  pocket.network().setOffline(true);
  pocket.tap("btnLoginQuillori");
  pocket.waitForState(GameState::AccountMenu);
  ASSERT_THAT(pocket.app.player.journal, HasSubstr("counters"));

  tablet.app.achievementChecks->checkAchievement(data::achievements::kFirstChallenge);
  tablet.waitFor([&] { return tablet.app.player.journal.empty(); }, 1min);
  tablet.waitForAnswers();
  ASSERT_EQ(storedSteals(), 9);

  pocket.network().setOffline(false);
  pocket.waitFor([&] { return pocket.app.player.journal.empty(); }, 2min);
  pocket.waitForAnswers();
  EXPECT_THAT(pocket.app.player.journal, testing::IsEmpty());
  EXPECT_EQ(storedSteals(), 9) << "the pocket's older count is no news";

  const int signIns = tablet.network().count("/api/login");
  openSettings(tablet);
  // Long enough for a sign-in that must not come.
  tablet.wait(5s);
  EXPECT_EQ(tablet.network().count("/api/login"), signIns);
  EXPECT_EQ(tablet.app.ticket(), ticket);
  EXPECT_TRUE(tablet.app.player.authentication.isSignedIn);
  EXPECT_EQ(tablet.app.player.steals, 9);
  EXPECT_EQ(tablet.alert(), nullptr);
}

TEST_F(SettingsJourney, ASignInAgainBringsBackTheCountersAndTheRating) {
  const Account anna = world().newAccount("Anna");
  world().sql("UPDATE players SET total_games = 5");
  Phone& phone = phoneOf(anna, {.record = [](PlayerRecord& record) {
                           record.steals = 9;
                           record.lastWordValue = 400;
                           record.wildCardsUsed = 3;
                         }});
  phone.tap("btnRateYes");
  phone.tap("star5");
  phone.tap("sheetConfirm");
  phone.waitUntilGone("sheetConfirm");
  ASSERT_TRUE(phone.app.player.hasRated);
  phone.tap("btnRateNo");
  phone.waitUntilGone("btnRateNo");

  openSettings(phone);
  phone.tap("btnLoginQuillori");
  phone.waitForState(GameState::AccountMenu);
  EXPECT_EQ(phone.app.player.steals, 0);
  phone.waitForAnswers();
  phone.tap("bLoginGameCentre");
  phone.waitForLobby();
  ASSERT_EQ(phone.account().id, anna.id);
  const PlayerRecord& record = phone.app.player;
  EXPECT_EQ(record.steals, 9);
  EXPECT_EQ(record.lastWordValue, 400);
  EXPECT_EQ(record.wildCardsUsed, 3);
  EXPECT_TRUE(record.hasRated);
  // Long enough for the ask that must not come.
  phone.wait(2s);
  EXPECT_FALSE(phone.sees("btnRateNo")) << "a player who has rated is not asked again";
}

TEST_F(SettingsJourney, KeptCountersThatAreMalformedLeaveTheDevicesAndTheLobbyLoads) {
  const Account anna = world().newAccount("Anna");
  world().sql(
      R"(UPDATE players SET achievement_counters = '{"Achv_steal_word": 9, "Achv_word_point": "many"}')");
  Phone& phone = phoneOf(anna, {.record = [](PlayerRecord& record) { record.steals = 2; }});
  phone.waitForLobby();
  EXPECT_EQ(phone.app.player.steals, 2);
}

}  // namespace
}  // namespace quillori::test
