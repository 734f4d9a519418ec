/*
 * Takes up the offers shown during an online match, and shares the score of an online win. The
 * fixture prepares the phone, the opponent and a running match, and sitDown() leads from a restart
 * to the player's turn at the table. Both tests check the one balance in which the starting coins
 * and the rewards add up.
 */
#include <fmt/format.h>

#include "engine/widgets/Button.hpp"
#include "journeys/social/SocialJourney.hpp"
#include "match/panels/AdsRotation.hpp"
#include "match/panels/Ending.hpp"
#include "rules/Coins.hpp"
#include "rules/RoomJson.hpp"
#include "support/Games.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {
namespace {

namespace coins = rules::coins;
using testing::ElementsAre;

/// Anna has signed in with the network, and has a match against Bo with the advertising on.
class SocialMatchJourney : public SocialJourney {
 protected:
  Phone& signIn() {
    world().configure([](server::Settings& settings) { settings.matchAds = true; });
    return socialPlayer();
  }

  // Stays void, as ASSERT_TRUE leaves the function without a value when it fails.
  void sitDown() {
    restart(anna);
    anna.waitForLobby();
    anna.waitForLiveLobby();
    anna.tap("btnYourTurn");
    // Built after the restart, on the app as it stands then.
    player.emplace(anna, anna.app);
    anna.waitFor([this] { return player->isAtTable(); });
    ASSERT_TRUE(player->waitForTurn());
  }

  // The rotation is set before advance() is called: an offer of value 2 gives 2 * 2 + 1 = 5.
  void takeUp(Offer offer) {
    anna.app.matchAdRotation = 2 * static_cast<int>(offer) + 1;
    player->table().ads().advance();
    anna.tap("ads2BtnSubmit");
  }

  // Members are initialised in the order they are declared, and roomId needs both anna and bo.
  Phone& anna = signIn();
  const Account bo = world().newAccount("Bo");
  const std::string roomId = runningGame(world(), anna.account(), bo);
  std::optional<TablePlayer> player;
};

TEST_F(SocialMatchJourney, AnOfferClosesOnceItsDeedIsDoneAndStaysWhenThatIsCancelled) {
  member("Carl");
  sitDown();
  takeUp(Offer::Invite);
  anna.answerAlert(1);
  anna.tap("sheetCancel");
  // The offer can be taken up again only if the cancelled picker left it in place.
  anna.tap("ads2BtnSubmit");
  anna.answerAlert(1);
  anna.tap("Carl");
  anna.tap("sheetConfirm");
  anna.waitForAlert();
  EXPECT_FALSE(anna.sees("ads2BtnClose"));
  anna.answerAlert();

  takeUp(Offer::Page);
  EXPECT_THAT(anna.openedUrls(), ElementsAre(anna.settings.socialPage));
  EXPECT_FALSE(anna.sees("ads2BtnClose"));

  takeUp(Offer::Share);
  anna.tap("sheetConfirm");
  dismissAlert(anna);
  EXPECT_FALSE(anna.sees("ads2BtnClose"));
  // The page was opened too, but adds nothing to this sum.
  EXPECT_EQ(anna.app.player.coins, coins::kNewAccount + coins::kInvitedFriend + coins::kRecommend);
  EXPECT_TRUE(player->canMove());
}

TEST_F(SocialMatchJourney, TheScoreOfAWinIsSharedAndPaidFor) {
  const rules::Room dealt = storedRoom(world(), bo, roomId);
  rules::Room room =
      roomOf({.own = "X - - - - - -", .opponent = "Q - - - - - -", .deck = ""}, anna.app.playerId(), bo.id);
  room.id = roomId;
  room.started = room.lastMove = dealt.lastMove;
  room.players[0].score = 60;
  // The opponent is done already, so the player's finish() is enough to end the match.
  room.players[1].hasFinished = true;
  // Stored before sitDown(), whose restart precedes the table's opening.
  world().sql(fmt::format("UPDATE rooms SET record = '{}' WHERE id = '{}'", rules::roomToText(room), roomId));
  sitDown();
  player->finish();
  anna.waitFor(anna.t().TEXT.BANNERRIBBON[0].text);
  anna.tap("btnEndContinueClick");
  anna.waitFor([this] { return player->table().ending().isEndScreenReady(); });

  for (const std::string_view button : {"btnEndFB", "btnEndTwitter"}) {
    anna.tap(button);
    anna.tap("sheetConfirm");
    dismissAlert(anna);
    EXPECT_FALSE(engine::Button(anna.find(button).node()).enabled()) << button;
  }
  EXPECT_EQ(anna.app.player.coins, coins::kNewAccount + coins::kOnlineWin + 2 * coins::kScoreShare);
  EXPECT_THAT(outboxOf(anna, ".jpg"), testing::SizeIs(2));
}

}  // namespace
}  // namespace quillori::test
