#include <nlohmann/json.hpp>

#include "app/GuestLogin.hpp"
#include "app/HeaderBar.hpp"
#include "data/layout/EarnCoin.hpp"
#include "engine/Files.hpp"
#include "rules/Coins.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

/// Long enough for five re-sends.
constexpr auto kAllRetries = 30s;
constexpr std::string_view kMusic = "Quillori.mp3";
constexpr std::string_view kPassword = "secret1";
constexpr std::string_view kNewPassword = "brand new";

/// What only Anna's phone knows of her account, and how she set it up: Dutch, and no music.
void annasDevice(PlayerRecord& record) {
  record.steals = 9;
  record.needsHelp = false;
  record.hasAskedPushPermission = true;
  record.selection.appLanguage = rules::Language::Dutch;
  record.switches.musicOn = record.switches.wantsMusic = false;
}

/// The account's record as the device keeps it after the sign-out.
auto keptFor(const std::string& id) {
  return Contains(AllOf(HasSubstr(id), HasSubstr(R"("Achv_steal_word":9)")));
}

class SignOutJourney : public Journey {
 protected:
  /// Anna's guest account on her phone, before its start.
  Phone& annasGuestPhone(const std::function<void(PlayerRecord&)>& change = {}) {
    anna = world().newAccount("Anna");
    return phoneOf(anna, {.record = [change](PlayerRecord& record) {
                     annasDevice(record);
                     if (change) change(record);
                   }});
  }

  /// Anna's account with a password, stored on her phone before its start.
  Phone& annasPasswordPhone(std::string_view stored = kPassword) {
    anna = world().newAccount("anna", kPassword);
    return newPhone({.record = [this, stored](PlayerRecord& record) {
      annasDevice(record);
      record.authentication = {.isSignedIn = true,
                               .userName = "anna",
                               .password = std::string(stored),
                               .playerId = anna.id,
                               .displayName = "anna"};
    }});
  }

  /// As the other phone does it: by the mailed code.
  void changePasswordElsewhere() {
    world().call(services::backendCalls::sendAccountRecoveryEmail("anna@example.org"));
    const std::string mail = *engine::readFile(world().server().outbox() / "recovery-anna.txt");
    const std::string code = mail.substr(mail.find("Code: ") + 6, 8);
    ASSERT_TRUE(
        world()
            .call(services::backendCalls::resetPassword("anna@example.org", code, std::string(kNewPassword)))
            .ok());
  }

  static void refusePermissionFromNowOn(Phone& phone) {
    engine::replaceFile(phone.engine().areas().documents / kPhonePermissionFile,
                        std::string(kPhonePermissionRefused) + "\n");
  }

  Account anna;
};

/// At the account menu after a sign-out: the language and the music are the player's own unless she asked
/// to leave, and the music plays exactly when its switch says so.
void expectAtAccountMenu(Phone& phone, bool wasAsked, GameState state = GameState::AccountMenu) {
  phone.waitForState(state);
  EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
  const rules::Language language = wasAsked ? rules::Language::English : rules::Language::Dutch;
  phone.waitFor(data::textsFor(language).TEXT.ACCNTGUEST[0].text, 5s);
  EXPECT_EQ(phone.app.player.switches.musicOn, wasAsked);
  EXPECT_EQ(phone.speaker().playing(kMusic), wasAsked);
}

/// Signed in again, she has her record back, and the music agrees with its switch.
void expectRecordBack(Phone& phone, const Account& account) {
  phone.waitForLobby();
  EXPECT_EQ(phone.app.playerId(), account.id);
  EXPECT_EQ(phone.app.player.steals, 9);
  EXPECT_EQ(phone.app.player.selection.appLanguage, rules::Language::Dutch);
  EXPECT_FALSE(phone.app.player.switches.musicOn);
  EXPECT_FALSE(phone.speaker().playing(kMusic));
}

/// From the lobby, past the first-run help that a new account is shown.
void signOutInSettings(Phone& phone) {
  // The help rises a second after the lobby comes, if it comes: nothing on screen tells before then.
  phone.wait(2s);
  if (phone.sees("btnHelpClose")) phone.tap("btnHelpClose");
  phone.waitForLiveLobby();
  phone.tap("btnSetting");
  phone.waitForState(GameState::SettingsMenu);
  phone.arriveAt(GameState::SettingsMenu);
  phone.tap("btnLoginQuillori");
  phone.waitForState(GameState::AccountMenu);
}

void signInAsGuest(Phone& phone) {
  phone.network().mend();
  phone.waitForAccountMenu();
  const auto logins = [&phone] {
    return phone.network().count("loginWithCustomID") + phone.network().count("loginWithIOSDeviceID");
  };
  const int before = logins();
  phone.tap("bLoginGameCentre");
  // An Android phone asks for the permission first; an iPhone signs in at once.
  phone.waitFor([&] { return phone.sees("sheetConfirm") || logins() > before; });
  if (phone.sees("sheetConfirm")) phone.tap("sheetConfirm");
}

// Every road out of an account keeps its record for it, and only the sign-out asked for in the settings
// starts the language and the music afresh.
TEST_F(SignOutJourney, EveryRoadKeepsTheAccountsRecordForItsNextSignIn) {
  struct Road {
    std::string_view name;
    bool isAsked;
    /// The account menu, or the sign-in form over it.
    GameState state;
    /// From a first start to the account menu.
    std::function<Phone&()> leave;
    std::function<void(Phone&)> signInAgain;
  };
  const auto withPassword = [](Phone& phone) {
    phone.waitForState(GameState::SignIn);
    phone.typeSignIn("anna", kNewPassword);
  };
  const Road roads[] = {
      {"the settings, offline", true, GameState::AccountMenu,
       [this]() -> Phone& {
         Phone& phone = annasGuestPhone();
         phone.waitForLobby();
         phone.waitForLiveLobby();
         phone.tap("btnSetting");
         phone.waitForState(GameState::SettingsMenu);
         phone.network().setOffline(true);
         phone.tap("btnLoginQuillori");
         return phone;
       },
       signInAsGuest},
      {"a start without a connection", false, GameState::AccountMenu,
       [this]() -> Phone& {
         Phone& phone = annasGuestPhone();
         phone.network().setOffline(true);
         phone.waitForAlert(kAllRetries);
         phone.answerAlert();
         return phone;
       },
       signInAsGuest},
      {"a password changed elsewhere, seen at a start", false, GameState::SignIn,
       [this]() -> Phone& {
         Phone& phone = annasPasswordPhone();
         changePasswordElsewhere();
         phone.waitForAlert();
         phone.answerAlert();
         return phone;
       },
       withPassword},
      {"a password changed elsewhere, seen in the lobby", false, GameState::SignIn,
       [this]() -> Phone& {
         Phone& phone = annasPasswordPhone();
         phone.waitForLobby();
         changePasswordElsewhere();
         phone.waitForLiveLobby();
         phone.tap("btnStat");
         phone.waitForAlert(60s);
         phone.answerAlert();
         return phone;
       },
       withPassword},
      {"a guest who withholds the permission at a start", false, GameState::AccountMenu,
       [this]() -> Phone& {
         Phone& phone = annasGuestPhone();
         refusePermissionFromNowOn(phone);
         phone.waitFor("sheetCancel");
         phone.tap("sheetCancel");
         phone.waitForAlert();
         phone.answerAlert();
         return phone;
       },
       signInAsGuest},
      {"a guest who withholds the permission at a resume", false, GameState::AccountMenu,
       [this]() -> Phone& {
         Phone& phone = annasGuestPhone();
         phone.waitForLobby();
         refusePermissionFromNowOn(phone);
         phone.leaveFor(60s);
         phone.waitFor("sheetCancel");
         phone.tap("sheetCancel");
         phone.waitForAlert();
         phone.answerAlert();
         return phone;
       },
       signInAsGuest},
      {"a guest the services refuse", false, GameState::AccountMenu,
       [this]() -> Phone& {
         Phone& phone = annasGuestPhone();
         phone.network().answer("loginWithCustomID",
                                {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
                                    "request": "x", "error": "AccountBanned", "errorCode": 1002})"});
         phone.waitForAlert();
         phone.answerAlert();
         return phone;
       },
       signInAsGuest},
      {"the account's information refused", false, GameState::AccountMenu,
       [this]() -> Phone& {
         Phone& phone = annasGuestPhone();
         phone.network().answer("getAccountInfo",
                                {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
                                    "request": "GetAccountInfo", "errorCode": 1001})"});
         return phone;
       },
       signInAsGuest},
      {"an expired social token", false, GameState::AccountMenu,
       [this]() -> Phone& {
         Phone& phone =
             annasGuestPhone([](PlayerRecord& record) { record.socialIdentity.accessToken = "expired"; });
         phone.waitForAlert();
         phone.answerAlert();
         return phone;
       },
       signInAsGuest},
      {"a record with no way in", false, GameState::AccountMenu,
       [this]() -> Phone& {
         return annasGuestPhone([](PlayerRecord& record) { record.authentication.isDeviceGuest = false; });
       },
       signInAsGuest},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    startAfresh();
    Phone& phone = road.leave();
    expectAtAccountMenu(phone, road.isAsked, road.state);
    EXPECT_THAT(phone.app.player.signedOutRecords, keptFor(anna.id));
    road.signInAgain(phone);
    expectRecordBack(phone, anna);
  }
}

// A password changed on the other phone, met with bad luck: it is refused once, Anna is told so and asked
// for the new one, which works at once, and her phone keeps what it knew of her for it.
TEST_F(SignOutJourney, AStoredPasswordChangedElsewhereIsRefusedOnceWhateverTheLuck) {
  struct Luck {
    std::string_view name;
    /// From a first start to the notice that the password no longer works, or past it.
    std::function<void(Phone&)> meet;
    /// Where the phone is left: the sign-in form over the account menu, or the menu after a restart.
    GameState state;
  };
  const Luck lucks[] = {
      {"the lobby left open for a week",
       [this](Phone& phone) {
         phone.waitForLobby();
         changePasswordElsewhere();
         world().timeline().skip(std::chrono::days(8));
         phone.waitForLiveLobby();
         phone.tap("btnStat");
         phone.waitForAlert(60s);
         phone.answerAlert();
       },
       GameState::SignIn},
      {"the first try's reply lost at a start",
       [this](Phone& phone) {
         changePasswordElsewhere();
         phone.network().dropReply("loginWithPlayFab");
         phone.waitForAlert(kAllRetries);
         phone.answerAlert();
       },
       GameState::SignIn},
      {"the game closed at the notice",
       [this](Phone& phone) {
         changePasswordElsewhere();
         phone.waitForAlert();
         restart(phone);
         phone.waitForAlert();
         phone.answerAlert();
       },
       GameState::SignIn},
      {"the game closed right after the notice",
       [this](Phone& phone) {
         changePasswordElsewhere();
         phone.waitForAlert();
         phone.answerAlert();
         phone.waitForState(GameState::SignIn);
         restart(phone);
       },
       GameState::AccountMenu},
  };
  for (const Luck& luck : lucks) {
    SCOPED_TRACE(luck.name);
    startAfresh();
    Phone& phone = annasPasswordPhone();
    luck.meet(phone);
    expectAtAccountMenu(phone, false, luck.state);
    EXPECT_THAT(phone.app.player.signedOutRecords, keptFor(anna.id));
    EXPECT_EQ(phone.app.player.authentication.password, "");
    if (luck.state == GameState::SignIn) {
      phone.typeSignIn("anna", kNewPassword);
    } else {
      phone.waitForAccountMenu();
      phone.signIn("anna", kNewPassword);
    }
    expectRecordBack(phone, anna);
    EXPECT_EQ(phone.alert(), nullptr);
  }
}

// A guest whose phone was offline at a start lends it to Bob, who signs in and out; the guest's record waits
// for her all the while, and Bob gets none of it.
TEST_F(SignOutJourney, AnotherAccountSignedInMeanwhileNeitherTakesNorDropsTheKeptRecord) {
  Phone& phone = annasGuestPhone();
  phone.network().setOffline(true);
  phone.waitForAlert(kAllRetries);
  phone.answerAlert();
  expectAtAccountMenu(phone, false);

  phone.network().setOffline(false);
  world().newAccount("bob", "secret2");
  phone.waitForAccountMenu();
  phone.signIn("bob", "secret2");
  phone.waitForLobby();
  EXPECT_EQ(phone.app.player.steals, 0);
  EXPECT_THAT(phone.app.player.signedOutRecords, keptFor(anna.id));
  signOutInSettings(phone);

  signInAsGuest(phone);
  expectRecordBack(phone, anna);
  EXPECT_THAT(phone.app.player.signedOutRecords, Not(Contains(HasSubstr(anna.id))));
}

// Anna left her guest account in the settings, and signs in to it again at the account menu, but the sign-in
// stops short after the guest's login: the record her phone kept for her waits for the next try, and is not
// replaced by the account menu's empty one.
TEST_F(SignOutJourney, AGuestSignInCutShortAtTheAccountMenuLeavesTheKeptRecordForTheNextTry) {
  struct Road {
    std::string_view name;
    /// Disturbs the connection before the guest button is tapped.
    std::function<void(Network&)> disturb;
    /// After the account's information was asked for.
    std::function<void(Phone&)> then;
  };
  const Road roads[] = {
      {"the account's information refused",
       [](Network& network) {
         network.answer("getAccountInfo", {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
                                               "request": "GetAccountInfo", "errorCode": 1001})"});
       },
       [](Phone&) {}},
      {"the connection gone at the account's information",
       [](Network& network) { network.dropRequest("getAccountInfo", engine::kForever); },
       [](Phone& phone) {
         phone.network().setOffline(true);
         phone.waitForAlert(kAllRetries);
         phone.answerAlert();
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    startAfresh();
    Phone& phone = annasGuestPhone();
    phone.waitForLobby();
    signOutInSettings(phone);
    ASSERT_THAT(phone.app.player.signedOutRecords, keptFor(anna.id));

    phone.waitForAccountMenu();
    phone.network().forgetRequests();
    road.disturb(phone.network());
    phone.tap("bLoginGameCentre");
    phone.waitFor([&] { return phone.sees("sheetConfirm") || phone.network().count("getAccountInfo") > 0; });
    if (phone.sees("sheetConfirm")) phone.tap("sheetConfirm");
    phone.waitForRequests("getAccountInfo");
    road.then(phone);
    phone.waitForAccountMenu();
    EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
    EXPECT_THAT(phone.app.player.signedOutRecords, keptFor(anna.id));
    signInAsGuest(phone);
    expectRecordBack(phone, anna);
  }
}

// Anna owns premium and more coins, was paid for following, and has counted steals; Bo, signed in after her
// on her phone, sees none of it, and Anna, back again, has it all.
TEST_F(SignOutJourney, NothingThatOneAccountHasShowsInTheNextAndAllComesBack) {
  Phone& phone = annasPasswordPhone();
  world().sql(
      fmt::format("UPDATE players SET coins = 1234, premium = 1, ad_free = 1, backgrounds = 1, "
                  "hundred_games = 1 WHERE id = '{}'",
                  anna.id));
  world().run(anna, services::Action::PayFollowing);
  const auto expectAnnas = [&] {
    phone.waitForLiveLobby();
    phone.waitForAnswers();
    EXPECT_EQ(phone.app.headerBar->coins(), 1234 + rules::coins::kFollow);
    EXPECT_TRUE(phone.app.entitlements.isPremium);
    EXPECT_THAT(phone.app.player.unlockedBackgrounds, Each(true));
    EXPECT_TRUE(phone.app.player.social.followedOnMicroblog);
    EXPECT_EQ(phone.app.player.steals, 9);
    EXPECT_FALSE(phone.sees("btnUpgrade"));
  };
  expectAnnas();

  signOutInSettings(phone);
  const Account bo = world().newAccount("bobby", "secret2");
  phone.waitForAccountMenu();
  phone.signIn("bobby", "secret2");
  // Not even while Bo's lobby loads does the header show Anna's coins, looked at every tenth of a second.
  for (int step = 0; step < 30; ++step) {
    phone.wait(100ms);
    ASSERT_NE(phone.app.headerBar->coins(), 1234 + rules::coins::kFollow) << step;
  }
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  EXPECT_EQ(phone.app.headerBar->coins(), rules::coins::kNewAccount);
  EXPECT_FALSE(phone.app.entitlements.isPremium);
  EXPECT_FALSE(phone.app.entitlements.holds(data::Product::Kind::AdFree));
  EXPECT_THAT(phone.app.player.unlockedBackgrounds, Contains(false));
  EXPECT_FALSE(phone.app.player.social.followedOnMicroblog);
  EXPECT_EQ(phone.app.player.steals, 0);
  // Anna's counters went to her account as she left, and none of them to Bo's.
  const auto keptCounters = [&](const Account& account) {
    const services::Reply lobby = world().run(account, services::Action::GetLobby);
    const base::Field kept = lobby.results()["achievement"];
    return kept.present() ? base::toText(kept.json()) : "";
  };
  EXPECT_THAT(keptCounters(anna), HasSubstr(R"("Achv_steal_word":9)"));
  EXPECT_THAT(keptCounters(bo), Not(HasSubstr(R"("Achv_steal_word":9)")));
  EXPECT_TRUE(phone.sees("btnUpgrade"));
  if (phone.sees("btnHelpClose")) phone.tap("btnHelpClose");
  phone.waitForLiveLobby();
  phone.tap("btnFreeCoin");
  phone.arriveAt(GameState::EarnCoin);
  phone.waitForAnswers();
  EXPECT_EQ(phone.sight().named(data::EARNCOIN::kReward.NAME()).size(), 4U);
  phone.key(engine::Key::Back);
  phone.waitForLobby();

  signOutInSettings(phone);
  phone.waitForAccountMenu();
  phone.signIn("anna", kPassword);
  expectAnnas();
}

// Only a few accounts' records are kept: the one that left longest ago gives way.
TEST_F(SignOutJourney, APhoneKeepsTheRecordsOfTheLastFiveAccountsToLeave) {
  Phone& phone = newPhone({.record = [](PlayerRecord& record) { record.needsHelp = false; }});
  std::vector<std::string> ids;
  for (int each = 0; each < 6; ++each) {
    const std::string name = "player" + std::to_string(each);
    ids.push_back(world().newAccount(name, kPassword).id);
    phone.waitForAccountMenu();
    phone.signIn(name, kPassword);
    phone.waitForLobby();
    signOutInSettings(phone);
  }
  const std::vector<std::string>& kept = phone.app.player.signedOutRecords;
  ASSERT_EQ(kept.size(), kSignedOutRecordCount);
  EXPECT_THAT(kept, Not(Contains(HasSubstr(ids[0]))));
  for (std::size_t each = 1; each < ids.size(); ++each) {
    EXPECT_THAT(kept, Contains(HasSubstr(ids[each])));
  }
}

// The last release kept one account's record under a key of its own, which a start reads as before.
TEST_F(SignOutJourney, ARecordKeptByTheLastReleaseComesBackToItsAccount) {
  anna = world().newAccount("Anna");
  PlayerRecord earlier = newPlayerRecord("US", 0);
  annasDevice(earlier);
  earlier.authentication.playerId = anna.id;
  Phone& phone =
      phoneOf(anna, {.record = [&earlier](PlayerRecord& record) {
                record.authentication = {};
                record.unknown = base::toText(base::Json{{"signedOutRecord", recordText(earlier)}});
              }});
  phone.waitForState(GameState::AccountMenu);
  signInAsGuest(phone);
  expectRecordBack(phone, anna);
}

// A week asleep, the store opened, and the renewal of Anna's stored password meets no connection. She signs
// out meanwhile, and Bo signs in on her phone: nothing of hers goes again, neither her sign-in nor the
// store's request under Bo's ticket, and nothing of hers stays on the screen.
TEST_F(SignOutJourney, ARenewalLeftWaitingAtASignOutGoesNowhere) {
  Phone& phone = annasPasswordPhone();
  const Account bo = world().newAccount("bobby", "secret2");
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.dropRequest("loginWithPlayFab", engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  phone.tap("bHeaderCoin");
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  phone.answerAlert();
  signOutInSettings(phone);
  network.mend();
  network.forgetRequests();
  phone.tap("bPlayfabSignin");
  phone.waitForState(GameState::SignIn);
  phone.typeSignIn("bobby", "secret2");
  phone.waitForLobby();
  phone.wait(1min);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  EXPECT_EQ(phone.app.playerId(), bo.id);
  EXPECT_EQ(network.count("loginWithPlayFab"), 1);
  for (const auto& sent : network.requests("loginWithPlayFab")) {
    EXPECT_THAT(sent.request.body, Not(HasSubstr("anna")));
  }
  EXPECT_EQ(network.count("getPurchasedItemListener"), 0) << "the store's own, which Bo never opened";
}

}  // namespace
}  // namespace quillori::test
