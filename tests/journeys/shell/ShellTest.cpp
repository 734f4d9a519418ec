/*
 * Checks the app's shared services one by one: re-sent requests, the header bar, the loading
 * overlay, portraits, analytics and sound. Most tests call them directly on a guest's app whose
 * lobby has been closed, and read the outcome from the phone's screen, its recorded network
 * traffic or its speaker. Requests, header groups and timers are tied to a scope, and several
 * tests close that scope to show that nothing acts after it. The last test makes its own phones,
 * because the switches it checks must be in the record before the start.
 */
#include "app/Analytics.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/Portrait.hpp"
#include "app/Retry.hpp"
#include "app/SoundEffects.hpp"
#include "data/layout/HeaderBar.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using services::Action;
using services::Reply;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr std::string_view kMusic = "17sound/Quillori.mp3";

/// A signed-in guest before a bare header bar.
class ShellJourney : public Journey {
 protected:
  // The body runs after the members below are initialised, so phone, app and scope can be used
  // here. The waits come before the screen is closed, which keeps the lobby's traffic out of the
  // request counts in the tests.
  ShellJourney() {
    // Out of the way: the lobby's loads and the push registration.
    phone.waitForLiveLobby();
    phone.waitFor([this] { return app.isPushTokenSent; });
    phone.waitForAnswers();
    app.closeCurrentScreen();
    app.navigator().moveTo(GameState::PreparingMatch);
  }

  // The order of these three matters: app and scope are built from phone. Members are destroyed in
  // reverse, so the scope ends first.
  Phone& phone = guest();
  App& app = phone.app;
  engine::Scope scope{phone.engine()};
};

TEST_F(ShellJourney, AResentRequestIsCarriedOutOnceWithTheTicketOfTheMoment) {
  // It is the reply that is lost, not the request, so the backend may already have paid when the
  // app sends again. Two lost replies make three sends.
  phone.network().dropReply("addCoinsForCBVideoRewards", 2);
  std::vector<int> balances;
  request(app, scope, {}, Action::PayRewardedVideo, {},
          [&](const Reply& reply) { balances.push_back(reply.results()["balance"]["Balance"].integer()); });
  phone.waitForRequests("addCoinsForCBVideoRewards");
  phone.waitForAnswers();
  const auto login = services::backendCalls::loginWithCustomID(
      *engine::readFile(phone.engine().areas().documents / "device-id"));
  // A new login replaces the ticket while the request is still being retried. The last send must
  // carry this ticket, not the one that was current when the request was made.
  app.player.authentication.ticket = world().call(login).data()["SessionTicket"].text();
  // The third send is the one whose reply comes through.
  phone.waitForRequests("addCoinsForCBVideoRewards", 3);
  phone.waitForAnswers();

  // One element means that the callback ran once, and the balance in it is that of a single
  // payment despite three sends.
  EXPECT_THAT(balances, ElementsAre(520));
  EXPECT_THAT(phone.network().requests("addCoinsForCBVideoRewards").back().request.headers,
              Contains(testing::Pair("Authorization", "Bearer " + app.ticket())));
  EXPECT_EQ(app.retryCount, 0);
}

TEST_F(ShellJourney, AnUnreadableReplyIsAFailureAndTheAlertCanGiveUp) {
  bool gaveUp = false;
  // The handler reads a field that the reply lacks. That counts as a refusal, so the alert carries
  // refusedNumber 12 and not number 13.
  request(app, scope,
          {.number = 13,
           .refusedNumber = 12,
           .alert = {.giveUpButton = &data::AlertButtons::cancel},
           .onGiveUp = [&] { gaveUp = true; }},
          Action::GetStatistic, {}, [](const Reply& reply) { reply.results()["missing"].integer(); });
  EXPECT_THAT(phone.waitForAlert(30s).message, StartsWith("12 - "));
  // Button 1 is the give-up button added by the alert options; it runs onGiveUp and ends the
  // retries.
  phone.answerAlert(1);
  // Past the pause before a re-send: none comes.
  phone.wait(6s);
  EXPECT_TRUE(gaveUp);
  // The first send and five re-sends.
  EXPECT_EQ(phone.network().count("getStatistic"), 6);
}

TEST_F(ShellJourney, RequestsShareOneBudgetAndEndWithTheirScope) {
  phone.network().dropRequest("getStatistic", engine::kForever);
  request(app, scope, {.number = 1}, Action::GetStatistic, {});
  request(app, scope, {.number = 2}, Action::GetStatistic, {});
  phone.waitForAlert(15s);
  // Two separate budgets would give twice the six sends of the test above, twelve in all. Eight
  // shows that the two requests draw on one count.
  EXPECT_EQ(phone.network().count("getStatistic"), 8);
  scope.close();
  // Past the pause before a re-send: none comes, nor an alert.
  phone.wait(6s);
  // Closing the scope also takes down the alert that was already showing.
  EXPECT_FALSE(phone.alert());
  EXPECT_EQ(phone.network().count("getStatistic"), 8);
}

TEST_F(ShellJourney, TheHeaderActsForTheLatestScreenWhileItAccepts) {
  int backs = 0;
  bool accepts = false;
  engine::Scope earlier(phone.engine());
  app.headerBar->setGroup(earlier, HeaderGroup::Lobby, {});
  app.headerBar->setGroup(
      scope, HeaderGroup::BotMatch,
      {.accepts = [&] { return accepts; }, .onBack = [&] { ++backs; }, .onChat = [] { FAIL(); }});
  // Ending the scope of a group that has been replaced must leave the newer group in place.
  earlier.close();
  EXPECT_FALSE(phone.sees("bHeaderNewGame"));
  // accepts is still false, so this tap neither calls onBack nor plays the press sound.
  phone.tap("bHeaderBack");
  accepts = true;
  phone.tap("bHeaderBack");
  // accepts is still true, but the header has just taken a tap. This second one must be ignored:
  // onChat would fail the test, and the sound count stays at one.
  phone.tap(phone.find("bHeaderChat").bounds().centre());
  EXPECT_EQ(phone.speaker().count("sfx_PressButt"), 1);
  scope.close();
  // With its scope closed the header no longer calls the handler, so backs stays at 1.
  phone.tap("bHeaderBack");
  EXPECT_EQ(backs, 1);
}

TEST_F(ShellJourney, TheHeaderShowsCoinsInfoBadgeAndTitlesInTheLanguageOfTheMoment) {
  HeaderBar& header = *app.headerBar;
  header.setGroup(scope, HeaderGroup::OnlineMatch, {});
  // The figure shrinks with its length: five digits stand at full size, six at 0.88, seven at 0.77
  // and eight at 0.66.
  for (const auto& [coins, scale] :
       {std::pair{99'999, 1.F}, {100'000, 0.88F}, {1'000'000, 0.77F}, {10'000'000, 0.66F}}) {
    header.setCoins(coins);
    EXPECT_FLOAT_EQ(phone.find(std::to_string(coins)).scale().x, scale);
  }
  header.setInfo("one", "two", "three");
  // Word information replaces all three lines set before it, and the third is emptied rather than
  // left as "three".
  header.setWordInfo("QUILL", 70);
  EXPECT_THAT(phone.headerInfo(), ElementsAre("QUILL", "70" + phone.t().TEXT.LASTACTION.points, ""));

  header.showUnreadCount(2);
  // The game state is still PreparingMatch, so the count is ignored although the header group is
  // already that of the match. The state decides, not the group.
  EXPECT_FALSE(phone.sees("chatBadge"));
  app.navigator().moveTo(GameState::OnlineMatch);
  header.showUnreadCount(2);
  EXPECT_TRUE(phone.sees("chatBadge"));
  app.navigator().moveTo(GameState::PreparingMatch);
  header.showUnreadCount(0);
  EXPECT_TRUE(phone.sees("chatBadge")) << "a count changes it only in the match";
  // An empty optional removes the badge in any state, unlike the zero above, which was ignored
  // outside the match.
  header.showUnreadCount(std::nullopt);
  EXPECT_FALSE(phone.sees("chatBadge"));

  // The back button stands further in only in the match and its chat.
  const auto backX = [this] { return phone.find("bHeaderBack").bounds().centre().x; };
  EXPECT_FLOAT_EQ(backX(), app.metrics.W * 0.085F);
  for (const auto& [group, x] : {std::pair{HeaderGroup::MatchChat, app.metrics.W * 0.085F},
                                 {HeaderGroup::Store, data::HEADERBAR::BBACKX},
                                 {HeaderGroup::Credits, data::HEADERBAR::BBACKX}}) {
    header.setGroup(scope, group, {});
    EXPECT_FLOAT_EQ(backX(), x);
  }

  header.setGroup(scope, HeaderGroup::SettingsMenu, {});
  app.player.selection.appLanguage = rules::Language::Swedish;
  // Changing the selected language does not redraw the title by itself; this call does.
  header.updateLanguage();
  const data::Texts& swedish = data::textsFor(rules::Language::Swedish);
  EXPECT_THAT(phone.texts(), Contains(swedish.TOPTITLETEXT.at(data::HEADERBAR::Title::SettingsMenu)[0].text));
  // The word and the badge belonged to the match group and went when the group changed.
  EXPECT_FALSE(phone.sees("QUILL") || phone.sees("chatBadge"));
}

TEST_F(ShellJourney, TheOverlayKeepsItsBarAndButtonUntilItIsHidden) {
  LoadingOverlay& loading = *app.loadingOverlay;
  app.headerBar->setGroup(scope, HeaderGroup::SettingsMenu, {});
  int cancelled = 0;
  loading.show({.percentage = 50, .onCancel = [&] { ++cancelled; }});
  // A second show without options must not reset the first: the bar stays at 50 percent, 160 of
  // the frame's 320, and the cancel button keeps its handler.
  loading.show();
  EXPECT_FALSE(phone.canReach("bHeaderBack"));
  EXPECT_FLOAT_EQ(phone.find("obj_loadingbar2.png").width(), 160);
  const engine::Object frame = phone.find("obj_loadingbar1.png");
  EXPECT_FLOAT_EQ(frame.bounds().width(), 320);
  EXPECT_FLOAT_EQ(frame.bounds().height(), 28);
  EXPECT_FLOAT_EQ(phone.find("obj_loadingbar2.png").bounds().width(), 160);
  // The fill and its mask, the frame, the knob and the number: the bar has no trough of its own.
  EXPECT_EQ(frame.parent().children().size(), 4U);
  phone.tap("bCancel");
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(phone.sees("bCancel"));

  loading.hide();
  EXPECT_TRUE(phone.canReach("bHeaderBack"));
  // hide has cleared the earlier options, so this show has neither bar nor text, and setting a
  // progress does not bring them back.
  loading.show();
  loading.setLoadingProgress(100);
  EXPECT_FALSE(phone.reads("%") || phone.reads("Searching"));
}

TEST_F(ShellJourney, APortraitIsFetchedOnlyUnderSafeIds) {
  const auto social =
      world().call(services::Call("/social/login", {{"name", "Bob"}, {"password", "secret1"}}));
  const std::string socialId = social.data()["id"].text();
  // Waits for the network before reading the name, so a fetched picture has had time to replace
  // the default one.
  const auto pictureOf = [&](const PortraitOwner& owner) {
    const engine::Image image = createPortrait(app, scope, app.layers.screens, owner, {50, 50});
    phone.waitForAnswers();
    return std::filesystem::path(image.picture()).filename();
  };
  // One bad part is enough: first the name, then the id tries to step out of its folder. Both get
  // the default picture, and no request is sent.
  EXPECT_EQ(pictureOf({"../BOB", socialId}), kDefaultPicture);
  EXPECT_EQ(pictureOf({"BOB", socialId + "/../me"}), kDefaultPicture);
  EXPECT_EQ(phone.network().count("/picture"), 0);
  EXPECT_EQ(pictureOf({"BOB", socialId}), "BOB.png");
  EXPECT_EQ(pictureOf({"BOB", socialId}), "BOB.png");
  // The second portrait asks again although the first was fetched. A portrait of 50 by 50 asks for
  // a picture of 100 by 100.
  EXPECT_EQ(phone.network().count("/picture?height=100&width=100"), 2);
}

TEST_F(ShellJourney, HitsAreEncodedAndAnUnhandledErrorIsReportedAndEndsTheApplication) {
  // The space and the ampersand must arrive as %20 and %26; a bare ampersand would start a new
  // field in the body.
  app.analytics->report("a b&c");
  EXPECT_THAT(
      phone.network().requests("/collect").back().request.body,
      testing::MatchesRegex(
          "aid=com.kestrelplayworks.quillori&an=Quillori&av=1.3&ec=preparingGameplay&ea=a%20b%26c&el=" +
          app.playerId() +
          "&cid=[^&]+&dm=(arm64|armv7|x86_64|i386|unknown-device)&ds=app&t=event&tid=UA-[0-9]{8}-2&ul=en-us&"
          "v=1"));

  // The device's own language preference, not the game's texts; what it runs on, not its model's name.
  Phone& swede = guest("Åsa", {.language = rules::Language::Swedish, .interfaceLanguage = "nl-be"});
  swede.app.analytics->report("x");
  EXPECT_THAT(swede.network().requests("/collect").back().request.body, HasSubstr("&ul=nl-be&"));

  // Thrown from a timer, where no caller in the test could catch it.
  scope.after(0ms, [] { throw std::runtime_error("why: not?"); });
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.mustClose);
  // Decoded, the action reads "Handling:why not:", so the message's own colon and question mark
  // are dropped before it is encoded.
  EXPECT_EQ(phone.network().count("ec=error&ea=Handling%3Awhy%20not%3A"), 1);
  EXPECT_THAT(phone.takeErrors(), ElementsAre(HasSubstr("why")));
  phone.answerAlert();
  // The exit is requested once the alert has been answered.
  EXPECT_TRUE(phone.engine().exitRequested());
}

TEST_F(ShellJourney, MusicPausesAndEveryEffectHasItsFile) {
  SoundEffects& audio = *app.soundEffects;
  EXPECT_TRUE(phone.speaker().playing(kMusic));
  audio.pauseMusic();
  EXPECT_FALSE(phone.speaker().playing(kMusic));
  audio.resumeMusic();
  EXPECT_TRUE(phone.speaker().playing(kMusic));

  audio.stopLooped(audio.playLooped(SoundEffects::kQuillori, 1));
  // Stopping handle 0 must do nothing; in particular it must not stop the music.
  audio.stopLooped(0);
  EXPECT_FALSE(phone.speaker().playing("Special-Quillori"));
  EXPECT_TRUE(phone.speaker().playing(kMusic));

  // Relies on the effects being numbered without gaps from kCardReplace to kVakuSteal. An effect
  // added outside that range would not be checked here.
  for (int effect = SoundEffects::kCardReplace; effect <= SoundEffects::kVakuSteal; ++effect) {
    audio.play(static_cast<SoundEffects::Effect>(effect));
  }
  for (const Speaker::Sound& sound : phone.speaker().sounds()) {
    EXPECT_TRUE(exists(phone.engine().areas().resources / sound.name)) << sound.name;
  }
}

using SoundJourney = Journey;

// The two switches are set opposite to each other, so a mix-up would show. With music on, the tap
// is silent and the count is 0; with music off, the tap is heard once.
TEST_F(SoundJourney, MusicAndEffectsObeyTheirOwnSwitches) {
  for (const bool music : {true, false}) {
    Phone& phone = newPhone({.record = [music](PlayerRecord& record) {
      record.switches = {
          .musicOn = music, .soundEffectsOn = !music, .wantsMusic = music, .wantsSoundEffects = !music};
    }});
    phone.tap("bPlayfabSignin");
    EXPECT_EQ(phone.speaker().playing(kMusic), music);
    EXPECT_EQ(phone.speaker().count("sfx_PressButt"), music ? 0 : 1);
  }
}

}  // namespace
}  // namespace quillori::test
