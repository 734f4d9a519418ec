/*
 * Drives the game on test phones through signing in with the social network and through linking a
 * guest account to it. A login starts from startSignIn or startLink and is filled in by logIn;
 * faults come from requests dropped or answered on the phone's network, or from SQL run on the
 * world. A dropped request is set up before the step that sends it. Outcomes are read from the
 * screen, the player record and the requests counted, and a restart shows which account the phone
 * has kept.
 */
#include <fmt/format.h>

#include "app/Loading.hpp"
#include "journeys/social/SocialJourney.hpp"

namespace quillori::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class SocialAccountJourney : public SocialJourney {
 protected:
  // Works from the open settings, where btnLinkFB is. It only carries the login through, so
  // callers wait for the alert or the request that tells how the link ended.
  static void startLink(Phone& phone, std::string_view name) {
    phone.tap("btnLinkFB");
    phone.answerAlert(0);
    logIn(phone, name);
  }

  /// The account that the phone signs in to at its next start.
  std::string idAfterRestart(Phone& phone) {
    restart(phone);
    phone.waitForLobby();
    return phone.app.playerId();
  }
};

TEST_F(SocialAccountJourney, SignsInToTheLobbyWithThePlayersPictureAndLogsNoToken) {
  // Verbose, so that every line the game can write is looked at.
  Phone& anna =
      socialPlayer("Anna Berg", {.settings = [](Settings& settings) { settings.isVerbose = true; }});
  const PlayerRecord record = anna.app.player;
  EXPECT_EQ(record.authentication.displayName, "Anna Berg");
  EXPECT_EQ(record.socialIdentity.name, "Anna Berg");
  EXPECT_EQ(record.authentication.picture, anna.app.playerId() + ".png");
  EXPECT_TRUE(exists(anna.engine().areas().temporary / record.authentication.picture));
  EXPECT_FALSE(anna.app.waitsForSocialSignIn);
  // An empty token would be found in each line, since HasSubstr matches an empty text anywhere;
  // the test stops here instead of failing below for the wrong cause.
  ASSERT_FALSE(record.socialIdentity.accessToken.empty());
  // Proves that verbose lines reach the log, without which the missing token would mean nothing.
  EXPECT_THAT(anna.log(), Contains(HasSubstr("Design event")));
  EXPECT_THAT(anna.log(), Not(Contains(HasSubstr(record.socialIdentity.accessToken))));

  EXPECT_EQ(idAfterRestart(anna), record.authentication.playerId);
  anna.leaveFor(2min);
  anna.waitForLobby();
  EXPECT_FALSE(anna.sees("socialName")) << "The network's session outlives a restart";
}

TEST_F(SocialAccountJourney, APictureThatCannotBeStoredLeavesTheDefaultOneAtTheSignIn) {
  const std::string id = playingMember("Anna");
  Phone& anna = newPhone();
  refuseToStore(anna, id + ".png");
  startSignIn(anna);
  logIn(anna, "Anna");
  anna.waitForLobby();
  EXPECT_EQ(anna.app.playerId(), id);
  EXPECT_EQ(anna.app.player.authentication.picture, kDefaultPicture);
  // One request: a picture that was fetched but not stored is not fetched again.
  EXPECT_EQ(anna.network().count("/picture"), 1);
}

TEST_F(SocialAccountJourney, AWrongPasswordCanBeMendedAndACancelledLoginLeavesTheMenu) {
  member("Anna");
  Phone& phone = newPhone();
  startSignIn(phone);
  logIn(phone, "Anna", "not hers");
  phone.waitFor(phone.t().TEXT.SOCIALSHEET.wrongPassword);
  phone.key(engine::Key::Back);
  phone.waitForState(GameState::AccountMenu);
  EXPECT_FALSE(phone.app.waitsForSocialSignIn);
  EXPECT_FALSE(phone.sees("socialName"));

  startSignIn(phone);
  logIn(phone, "Anna");
  phone.waitForState(GameState::Lobby);
}

TEST_F(SocialAccountJourney, ANameThatOthersCouldNotReadIsRefusedWithItsReason) {
  Phone& phone = newPhone();
  startSignIn(phone);
  const data::SocialSheetTexts& t = phone.t().TEXT.SOCIALSHEET;
  // The first name hides a right-to-left override (U+202E), the second holds nothing but
  // zero-width spaces (U+200B) and so counts as no name. The sheet stays open after each refusal,
  // which is why logIn is called again without a new startSignIn.
  for (const auto& [name, problem] :
       {std::pair{"Anna\u202EannA", &t.unreadableName}, {"\u200B\u200B\u200B", &t.noName}}) {
    logIn(phone, name);
    phone.waitFor(*problem);
    EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu) << name;
  }
  // A combining accent (U+0301) after a plain e is ordinary spelling and has to pass.
  logIn(phone, "Ange\u0301lique");
  phone.waitForState(GameState::Lobby);
}

TEST_F(SocialAccountJourney, ALoginWithoutATokenIsTriedOnlyOnceMore) {
  Phone& phone = newPhone();
  // Status and code both report success, so the missing token is all that tells the failure. The
  // answer stands for good, or the second attempt would get through.
  phone.network().answer("/social/login", {.status = 200, .body = R"({"status":"OK","code":200,"data":{}})"},
                         engine::kForever);
  startSignIn(phone);
  for (int attempt = 0; attempt < 2; ++attempt) {
    logIn(phone, "Anna");
    phone.waitForRequests("/social/login", attempt + 1);
    phone.waitForAnswers();
  }
  EXPECT_FALSE(phone.sees("socialName"));
  EXPECT_FALSE(phone.app.loadingOverlay->isShown());
}

TEST_F(SocialAccountJourney, AnUnansweredProfileIsAskedAgainAndAnUnreadableOneEndsTheSignIn) {
  Phone& phone = newPhone();
  // Six drops outlast the game's own repeats, so that the alert comes up.
  phone.network().dropRequest("/me?", 6);
  startSignIn(phone);
  logIn(phone, "Anna");
  EXPECT_EQ(phone.waitForAlert(60s).message, "11 - " + phone.t().messages.socialNotAnswering);
  // Has to be in place before the alert is answered, because that sends the request again. The
  // body is not JSON, so this time there is a reply but no profile.
  phone.network().answer("/me?", {.status = 200, .body = "<html>"});
  phone.answerAlert();
  phone.waitForState(GameState::AccountMenu);
  EXPECT_EQ(phone.app.player.socialIdentity.accessToken, "");
}

TEST_F(SocialAccountJourney, AnExpiredTokenSignsThePlayerOut) {
  Phone& anna = socialPlayer();
  // Expires the tokens without the phone's knowledge; the game finds out when it comes back from
  // two minutes away.
  world().sql("UPDATE social_tokens SET expires = 0");
  anna.leaveFor(2min);
  EXPECT_THAT(dismissAlert(anna), StartsWith("102 - "));
  anna.waitForState(GameState::AccountMenu);
  EXPECT_FALSE(anna.app.player.authentication.isSignedIn);
}

// A week asleep with the lobby open, then the statistics: their request meets the old ticket, and the sign-in
// with the network's token that renews it meets no connection. Once the connection is back and the alert
// answered, nothing stays on the screen, and the statistics open, signed in already.
TEST_F(SocialAccountJourney, ARenewalThatMeetsNoConnectionGoesOnOnceItIsBack) {
  Phone& anna = socialPlayer();
  anna.waitForLiveLobby();
  anna.waitForAnswers();
  Network& network = anna.network();
  // Keeps the lobby's polling from being the first to meet the old ticket, which is left to the
  // statistics.
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.dropRequest("loginWithFacebook2", engine::kForever);
  // With the ping lost too, the alert speaks of a missing connection and not of a silent server.
  network.dropRequest("/ping", engine::kForever);
  anna.tap("btnStat");
  EXPECT_EQ(anna.waitForAlert(2min).message, anna.t().messages.noConnection);
  network.mend();
  anna.answerAlert();
  anna.wait(20s);
  // The streamed text is evaluated only when the check fails, so a null alert is not dereferenced.
  EXPECT_EQ(anna.alert(), nullptr) << anna.alert()->message;
  EXPECT_TRUE(anna.app.player.authentication.isSignedIn);
  const int signIns = network.count("loginWithFacebook2");
  ASSERT_GT(signIns, 1) << "tried during the blink, and again after it";
  // Answering the alert may already have led on to the statistics, so the button is tapped only
  // from the lobby.
  if (anna.app.navigator().state() == GameState::Lobby) anna.tap("btnStat");
  anna.waitForState(GameState::Statistics);
  EXPECT_EQ(network.count("loginWithFacebook2"), signIns) << "signed in already";
}

TEST_F(SocialAccountJourney, ALinkedGuestKeepsTheAccountAndSignsInWithTheNetwork) {
  Phone& anna = guest();
  const std::string id = anna.app.playerId();
  openSettings(anna);
  startLink(anna, "Anna Berg");
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.socialConnected);
  EXPECT_FALSE(anna.sees("btnLinkFB"));
  EXPECT_FALSE(anna.app.player.authentication.isDeviceGuest);
  EXPECT_EQ(anna.app.player.authentication.picture, id + ".png");

  EXPECT_EQ(idAfterRestart(anna), id);
  // The call tells a sign-in with the network from one as a device guest, which would give the
  // same id.
  EXPECT_THAT(anna.calls(), Contains("loginWithFacebook2"));
}

TEST_F(SocialAccountJourney, AClaimedIdentityIsRefusedAndAnotherCanBeChosen) {
  playingMember("Bob");
  Phone& anna = guest();
  openSettings(anna);
  startLink(anna, "Bob");
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.socialAccountTaken);
  EXPECT_EQ(anna.app.player.socialIdentity.accessToken, "");
  EXPECT_TRUE(anna.app.player.authentication.isDeviceGuest);

  startLink(anna, "Anna");
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.socialConnected);
}

TEST_F(SocialAccountJourney, AnAccountLinkedElsewhereRefusesASecondIdentity) {
  member("Anna on her tablet");
  Phone& anna = guest();
  // Links the account in the back-end only. The phone still takes itself for a guest and offers
  // the button, and the refusal comes from the server.
  world().sql(
      fmt::format("UPDATE players SET social_id = (SELECT id FROM social_users WHERE name = '{}') "
                  "WHERE id = '{}'",
                  "Anna on her tablet", anna.app.playerId()));
  openSettings(anna);
  startLink(anna, "Anna");
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.alreadyLinked);
  EXPECT_EQ(anna.app.player.socialIdentity.accessToken, "");
  EXPECT_TRUE(anna.app.player.authentication.isDeviceGuest);
  EXPECT_TRUE(anna.sees("btnLinkFB"));
}

TEST_F(SocialAccountJourney, ALinkThatLosesTheConnectionLeavesTheGuestAccount) {
  Phone& anna = guest();
  const std::string id = anna.app.playerId();
  openSettings(anna);
  anna.network().dropRequest("linkPFPlayertoFacebookAccount");
  startLink(anna, "Anna");
  // Offline only once the login sheet has closed, so that the link fails and not the login.
  anna.waitUntilGone("socialName");
  anna.network().setOffline(true);
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.noConnection);
  EXPECT_FALSE(anna.app.loadingOverlay->isShown());
  EXPECT_EQ(idAfterRestart(anna), id);
}

// The three ways to a link run through one sequence; each is cut short before the back-end has made the link.
TEST_F(SocialAccountJourney, ALinkCutShortByTheGameGoingAwayLeavesTheGuestAccount) {
  const std::pair<std::string_view, std::function<void(Phone&)>> entries[] = {
      {"settings",
       [](Phone& phone) {
         openSettings(phone);
         phone.tap("btnLinkFB");
         phone.answerAlert(0);
       }},
      {"create game",
       [](Phone& phone) {
         openCreateGame(phone);
         phone.tap("btnFBFriend");
         phone.answerAlert(0);
       }},
      {"score share",
       [](Phone& phone) {
         winToTheSummary(phone);
         phone.tap("btnEndFB");
         phone.answerAlert(1);
       }},
  };
  for (const auto& [entry, startLinking] : entries) {
    SCOPED_TRACE(entry);
    startAfresh();
    Phone& anna = guest();
    const std::string id = anna.app.playerId();
    startLinking(anna);
    anna.network().dropRequest("linkPFPlayertoFacebookAccount", engine::kForever);
    logIn(anna, "Anna");
    // A dropped request is still counted, so this is the moment when the link was sent and has not
    // arrived.
    anna.waitFor([&] { return anna.network().count("linkPFPlayertoFacebookAccount") == 1; });
    anna.suspend();
    restart(anna);
    anna.waitForLobby();
    EXPECT_EQ(anna.app.playerId(), id);
    EXPECT_THAT(anna.calls(), Not(Contains("loginWithFacebook2")));
    EXPECT_TRUE(anna.app.player.authentication.isDeviceGuest);
  }
}

TEST_F(SocialAccountJourney, ALinkWhoseLastStepLosesTheConnectionKeepsThePlayerSignedIn) {
  Phone& anna = guest();
  const std::string id = anna.app.playerId();
  const PlayerRecord before = anna.app.player;
  openSettings(anna);
  // This request follows the link itself, so the back-end has already joined the two when it is
  // lost.
  anna.network().dropRequest("storeFacebookInfo");
  startLink(anna, "Anna");
  anna.waitFor([&] { return anna.network().count("storeFacebookInfo") == 1; });
  anna.network().setOffline(true);
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.noConnection);
  EXPECT_FALSE(anna.app.loadingOverlay->isShown());
  EXPECT_NE(anna.app.player.socialIdentity.accessToken, "");
  EXPECT_FALSE(anna.sees("btnLinkFB")) << "A button that can no longer link";

  anna.network().setOffline(false);
  EXPECT_EQ(idAfterRestart(anna), id);
  EXPECT_THAT(anna.calls(), Contains("loginWithFacebook2"));
  EXPECT_EQ(anna.app.player.coins, before.coins);
  EXPECT_EQ(anna.app.player.authentication.playerId, before.authentication.playerId);
}

TEST_F(SocialAccountJourney, EachStepOfALinkNamesItselfWhenItKeepsFailing) {
  Phone& anna = guest();
  openSettings(anna);
  // In the order in which the link takes its steps; the alerts are expected in the same order.
  const std::pair<const char*, std::string> steps[] = {
      {"linkPFPlayertoFacebookAccount", anna.t().messages.linkFailed},
      {"/me?", "37 - " + anna.t().messages.socialNotAnswering},
      {"storeFacebookInfo", "107 - " + anna.t().messages.serverNotAnswering},
      {"/picture", "77 - " + anna.t().messages.serverNotAnswering}};
  for (const auto& [request, message] : steps) {
    anna.network().dropRequest(request, 6);
  }
  startLink(anna, "Anna");
  // Dismissing an alert lets the link go on, so the four failures show up one after another and
  // the link still succeeds in the end.
  for (const auto& [request, message] : steps) {
    EXPECT_EQ(dismissAlert(anna), message);
  }
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.socialConnected);
}

TEST_F(SocialAccountJourney, WithoutAnAppIdNoLoginStarts) {
  Phone& anna =
      guest("Anna", {.settings = [](Settings& settings) { settings.identifiers.socialAppId = ""; }});
  openSettings(anna);
  anna.tap("btnLinkFB");
  anna.answerAlert(0);
  EXPECT_THAT(dismissAlert(anna), StartsWith("10 - "));
  EXPECT_FALSE(anna.sees("socialName"));
  EXPECT_FALSE(anna.app.loadingOverlay->isShown());
}

}  // namespace
}  // namespace quillori::test
