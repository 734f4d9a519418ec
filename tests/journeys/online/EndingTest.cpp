#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/screens/Match.hpp"
#include "data/Achievements.hpp"
#include "data/Texts.hpp"
#include "data/layout/Table.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "journeys/panels/EndPanelChecks.hpp"
#include "match/panels/Ending.hpp"
#include "rules/Coins.hpp"
#include "rules/Dictionary.hpp"

namespace quillori::test {
namespace {

namespace coins = rules::coins;

class OnlineEnding : public MatchJourney {
 protected:
  /// Bo has finished already, so Anna's finish completes the match, and wins it.
  void sitDownToWin() {
    sitDown({.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
            [](rules::Room& room) { room.players[1].hasFinished = true; });
  }

  Phone& phone = anna.phone;
  const data::Texts& t = phone.t();
};

// The panel stands 0.22 screen heights above the middle, lowered by the header, wherever all of it fits there
// between the header and the bottom bar: on a tall notched phone. On the others it is centred in what they
// leave.
TEST_F(OnlineEnding, ThePanelStandsAtItsUsualPlaceWhereThatLeavesItClear) {
  for (const std::string_view device : {"iphone-notched", "android"}) {
    const Account account = newPlayer(std::string("Eva ") + std::string(device));
    arrange(account, bosAccount, {.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
            [](rules::Room& room) { room.players[1].hasFinished = true; });
    Contender eva{phoneOf(account, {.device = std::string(device)})};
    eva.phone.waitForLobby();
    eva.enter("btnYourTurn");
    ASSERT_TRUE(eva.waitForTurn());
    eva.finish();
    eva.collectReward();
    expectSummaryLaidOut(eva.phone, false, data::ENDING::BANNERRIBBON[0].NAME());

    const data::Metrics& m = eva.phone.app.metrics;
    const float header = eva.phone.app.headerBar->bottom();
    const float footer = eva.phone.find(data::TABLE::BARBOTTOM.NAME()).bounds().top;
    const float ribbonTop = eva.phone.find(data::ENDING::BANNERRIBBON[0].NAME()).bounds().top;
    const float waysOnFoot = eva.phone.find("btnEndRematch").bounds().bottom;
    const float bar = eva.phone.find(data::ENDING::BAR.NAME()).bounds().centre().y;
    const float usual = m.HH - 0.22F * m.H + eva.phone.app.headerBar->getHeight();
    EXPECT_GE(ribbonTop, header) << device;
    EXPECT_LE(waysOnFoot, footer) << device;
    if (device == "iphone-notched") {
      EXPECT_NEAR(bar, usual, 0.5F) << device;
    } else {
      EXPECT_NEAR(ribbonTop - header, footer - waysOnFoot, 0.5F) << device << ": centred";
    }
  }
}

TEST_F(OnlineEnding, AQuilloriIsCelebratedBeforeTheWaitAndNotAgainAfterIt) {
  sitDown({.own = "CAT - - - - - -", .opponent = "Q - - - - - -", .deck = ""});
  anna.finish();
  phone.waitFor("quilloriLetter");
  phone.waitFor("obj_vakuwaiting.png");
  // The letters have told of the finish; the header tells whose turn it is.
  EXPECT_EQ(phone.headerInfo()[0], t.TEXT.HEADERSTATS.waiting);
  ASSERT_TRUE(bo.waitForTurn());
  bo.finish();
  anna.collectReward();
  EXPECT_EQ(phone.speaker().count("Special-Quillori"), 1);
  EXPECT_EQ(bo.phone.speaker().count("Special-Quillori"), 0);
}

// The header says that the player has finished as the finish is taken; shown again after the chat, after a
// refresh or on entering the match, it says whose turn it is. When the opponent's finish ends the match under
// the waiting bar, the bar's shade stays over the table until the result brings its own.
TEST_F(OnlineEnding, AFinishedPlayerWaitsForTheOpponentAndStaysInTheShadeUntilTheResult) {
  sitDown({.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""});
  const auto expectWaiting = [this](std::string_view after) {
    EXPECT_EQ(phone.headerInfo()[0], t.TEXT.HEADERSTATS.waiting) << after;
    EXPECT_EQ(phone.headerInfo()[1], t.TEXT.HEADERSTATS.forOpponent) << after;
  };
  anna.finish();
  phone.waitFor("obj_vakuwaiting.png");
  EXPECT_EQ(phone.headerInfo()[0], t.TEXT.HEADERSTATS.finished);

  anna.openChat();
  phone.tap("bHeaderBack");
  phone.waitForState(GameState::OnlineMatch);
  expectWaiting("the chat");
  answer(phone, "getRoomLastmove", "0");
  anna.refresh();
  expectWaiting("a refresh");
  phone.tap("bHeaderBack");
  anna.enter("btnOpponentTurn");
  phone.waitFor("obj_vakuwaiting.png");
  expectWaiting("entering the match");

  phone.network().holdReply("updateIsFinishAnim");
  ASSERT_TRUE(bo.waitForTurn());
  bo.finish();
  phone.waitFor([this] { return phone.network().heldCount() == 1; });
  phone.waitUntilGone("obj_vakuwaiting.png");
  // A while in which the held result must leave the table as it is.
  phone.wait(2s);
  EXPECT_TRUE(phone.sees("barInfoWordPointOppnt")) << "while the result is on its way";
  EXPECT_EQ(phone.headerInfo()[0], t.TEXT.HEADERSTATS.finished);
  phone.network().release();
  phone.waitFor("backRect");
  EXPECT_FALSE(phone.sees("barInfoWordPointOppnt"));
}

TEST_F(OnlineEnding, TheRewardIsAskedForAgainAfterALostConnectionAndCountedUnderTheChat) {
  sitDownToWin();
  phone.network().dropRequest("updateIsFinishAnim", engine::kForever);
  anna.finish();
  phone.waitFor([this] { return anna.table().ending().isAwaitingReward(); });
  phone.network().setOffline(true);
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.network().mend();
  phone.answerAlert();

  phone.waitFor("btnEndContinueClick");
  anna.openChat();
  phone.tap("bHeaderBack");
  phone.tap("btnEndContinueClick");
  // The header's button waits for the end buttons, so the chat is opened without it.
  anna.table().mode().onChat();
  // The coins are counted under the chat, and then the end screen is ready.
  phone.waitFor([this] { return anna.table().ending().isEndScreenReady(); });
  phone.tap("bHeaderBack");
  phone.waitForState(GameState::OnlineMatch);
  EXPECT_EQ(phone.app.headerBar->coins(), coins::kNewAccount + coins::kOnlineWin);
  phone.tap("btnEndMainMenu");
  phone.waitForLobby();
}

TEST_F(OnlineEnding, AFavouriteOrARematchThatFailsLeavesTheEndScreenUsable) {
  sitDownToWin();
  anna.finish();
  anna.collectReward();
  expectSummaryLaidOut(phone, false, data::ENDING::BANNERRIBBON[0].NAME());

  phone.network().dropRequest("addFavFriend", 6);
  phone.tap("btnEndAddFvrtFriend");
  EXPECT_EQ(phone.waitForAlert(60s).message, "81 - " + t.messages.favouriteNotAdded);
  phone.answerAlert();
  phone.waitFor("@btnEndAddFvrtFriend");

  answer(phone, "isInvitable2", R"({"playerInvitable":1,"opponentInvitable":3})");
  phone.tap("btnEndRematch");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.opponentAtGameLimit);
  phone.answerAlert();
  phone.tap("btnEndMainMenu");
  phone.waitForLobby();
}

TEST_F(OnlineEnding, ARematchTakesTheTableDownBeforeTheCoinsAndTheirLateReplyOpensNothing) {
  sitDownToWin();
  anna.finish();
  anna.collectReward();
  phone.network().holdReply("getUserCombinedInfo");
  phone.tap("btnEndRematch");
  phone.waitFor([this] { return phone.network().heldCount() == 1; });
  EXPECT_FALSE(anna.isAtTable());
  EXPECT_FALSE(phone.sees("EndGameBar"));
  EXPECT_TRUE(phone.app.loadingOverlay->isShown());
  phone.app.onlineMatch->resume();
  EXPECT_TRUE(phone.app.loadingOverlay->isShown());

  // As the button of the no-connection alert does.
  phone.app.onlineMatch->recover(FromTag::NoInternetConnection);
  phone.waitForLobby();
  phone.network().release();
  // Long enough for the late reply to open whatever it would.
  phone.wait(3s);
  EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
  EXPECT_FALSE(phone.app.loadingOverlay->isShown());
}

// Each player's result counts for their own achievements once both have finished: a win by fewer than 10
// and the loss on the other side of it, in the match's language rather than the phones'; then a draw.
// The computer's menu was where the match-language picker led last; a match that a notification opens over it
// is online, and the new game at its end is chosen on the create-game screen as after any other.
TEST_F(OnlineEnding, AMatchANotificationOpensOverTheComputersMenuEndsInCreatingAGame) {
  roomId =
      arrange(annasAccount, bosAccount, {.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
              [](rules::Room& room) { room.players[1].hasFinished = true; });
  openSinglePlayer(phone);
  phone.waitFor([&] { return phone.app.isPushTokenSent; });
  phone.suspend();
  phone.app.pendingPush = PendingPush{
      .kind = services::PushEvent::YourTurn, .refresh = services::PushRefresh::Turn, .room = stored()};
  phone.resume();
  ASSERT_TRUE(anna.waitForTurn());
  anna.finish();
  anna.collectReward();

  phone.tap("btnEndRematch");
  arriveAt(phone, GameState::BackgroundSelect);
  phone.tap("bHeaderBack");
  arriveAt(phone, GameState::CreateGame);
  phone.tap("bHeaderBack");
  arriveAt(phone, GameState::MatchLanguage);
  phone.tap(flagOf(rules::Language::English));
  arriveAt(phone, GameState::CreateGame);
  EXPECT_TRUE(phone.canReach("btnSearchFriend"));
}

TEST_F(OnlineEnding, ResultsCountTowardsAchievements) {
  namespace achievements = data::achievements;
  constexpr rules::Language kSwedish = rules::Language::Swedish;
  const auto has = [](const Contender& player, int number) {
    return player.phone.app.player.achievementMarks.at(number - 1) != 0;
  };
  const auto languagesOf = [](const Contender& player) { return player.phone.app.player.winLanguages; };
  const auto playToTheEnd = [this] {
    anna.finish();
    ASSERT_TRUE(bo.waitForTurn());
    bo.finish();
    anna.collectReward();
    bo.collectReward();
  };
  const RoomSketch lastTurn{.own = "X - - - - - -", .opponent = "X - - - - - -", .deck = ""};
  for (const Contender* player : {&anna, &bo}) {
    const engine::Areas& areas = player->phone.engine().areas();
    create_symlink(rules::builtDictionaryPath(areas.resources, kSwedish),
                   areas.documents / rules::dictionaryFileName(kSwedish));
  }

  sitDown(lastTurn, [&](rules::Room& room) {
    room.language = kSwedish;
    room.players[0].score = 59;
    room.players[1].score = 50;
  });
  playToTheEnd();
  EXPECT_TRUE(has(anna, achievements::kNarrowWin));
  EXPECT_THAT(languagesOf(anna), testing::ElementsAre(rules::codeOf(kSwedish)));
  EXPECT_FALSE(has(bo, achievements::kNarrowWin)) << "a loss by 9";
  EXPECT_THAT(languagesOf(bo), testing::IsEmpty());
  for (const Contender* player : {&anna, &bo}) {
    EXPECT_FALSE(has(*player, achievements::kDrawMatch));
  }

  arrange(annasAccount, bosAccount, lastTurn,
          [](rules::Room& room) { room.players[0].score = room.players[1].score = 50; });
  for (Contender* player : {&anna, &bo}) {
    player->phone.tap("btnEndMainMenu");
  }
  anna.enter("btnYourTurn");
  bo.enter("btnOpponentTurn");
  ASSERT_TRUE(anna.waitForTurn());
  playToTheEnd();
  for (const Contender* player : {&anna, &bo}) {
    EXPECT_TRUE(has(*player, achievements::kDrawMatch));
  }
  EXPECT_FALSE(has(bo, achievements::kNarrowWin)) << "a draw is no win";
  EXPECT_THAT(languagesOf(anna), testing::ElementsAre(rules::codeOf(kSwedish)));
  EXPECT_THAT(languagesOf(bo), testing::IsEmpty());
}

}  // namespace
}  // namespace quillori::test
