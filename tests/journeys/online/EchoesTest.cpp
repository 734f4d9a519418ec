#include "journeys/online/OnlineJourney.hpp"
#include "match/panels/Ending.hpp"

namespace quillori::test {
namespace {

/// A move of Anna's, of which both her table and the services nudge the match's relay room: each table there
/// hears two nudges of the one move, her own table too.
struct Move {
  const char* name;
  std::function<void(Contender& anna)> play;
};

const Move kMoves[] = {
    {"Pass", [](Contender& anna) { anna.pass(); }},
    {"Swap", [](Contender& anna) { anna.swap(0, false); }},
    {"Word", [](Contender& anna) { anna.submit(anna.spell("CAT")); }},
    {"ShieldThenPass",
     [](Contender& anna) {
       anna.use(rules::Power::Shield);
       anna.waitUntilPowerPanelClosed();
       anna.pass();
     }},
    {"ShieldThenSwap",
     [](Contender& anna) {
       anna.use(rules::Power::Shield);
       anna.waitUntilPowerPanelClosed();
       anna.swap(0, false);
     }},
};

void PrintTo(const Move& param, std::ostream* out) {
  *out << param.name;
}

class Echoes : public MatchJourney, public testing::WithParamInterface<Move> {};

// Anna has a match with Cas waiting on her, so once she has moved against Bo the next-match button comes.
// Both nudges of her move come back to her table and reach Bo's: her button stays, nothing is sent twice, no
// alert comes, and Bo is offered his turn.
TEST_P(Echoes, OfAMoveLeaveBothTablesAsTheMoveLeftThem) {
  const Account cas = newPlayer("Cas");
  arrange(annasAccount, cas, {});
  roomId = arrange(annasAccount, bosAccount, {});
  anna.refusePushes();
  bo.refusePushes();
  bo.enter("btnOpponentTurn");
  anna.enter("Playing with Bo");
  ASSERT_TRUE(anna.waitForTurn());
  GetParam().play(anna);
  anna.phone.waitFor([&] { return anna.isAtTable() && !anna.state().isPlayersTurn(); });
  anna.waitForNextMatchButton();
  // Long enough for both nudges to go round, and for any look that they start to be answered.
  anna.phone.wait(20s);
  anna.phone.waitForAnswers();
  EXPECT_TRUE(anna.phone.sees("btnGoToNextGame")) << "the echoes leave the next-match button in place";
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.requests("endTurn").size(), 1U) << "the move is sent once";
  EXPECT_EQ(anna.room().playerToMove, bosAccount.id);
  ASSERT_TRUE(bo.waitForTurn(30s));
  EXPECT_EQ(bo.phone.alert(), nullptr);
  EXPECT_EQ(bo.room().lastMove, stored().lastMove);
}

INSTANTIATE_TEST_SUITE_P(, Echoes, testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Bo has finished already, so Anna's finish ends the match: each of them hears both nudges of it, and each
// end screen asks for its reward once, and pays it once.
TEST_F(MatchJourney, TheLastFinishHeardTwiceEndsEachTableOnce) {
  sitDown({.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
          [](rules::Room& room) { room.players[1].hasFinished = true; });
  const int annasCoins = anna.storedCoins(world());
  anna.finish();
  anna.collectReward();
  bo.collectReward();
  // Long enough for both nudges to have gone round.
  anna.phone.wait(20s);
  for (Contender* player : {&anna, &bo}) {
    SCOPED_TRACE(player == &anna ? "Anna" : "Bo");
    EXPECT_EQ(player->requests("updateIsFinishAnim").size(), 1U) << "the reward is asked for once";
    EXPECT_EQ(player->phone.alert(), nullptr);
    EXPECT_TRUE(player->table().ending().isEndScreenReady());
  }
  EXPECT_EQ(anna.requests("endTurn").size(), 1U);
  EXPECT_EQ(anna.storedCoins(world()) - annasCoins, rewardOf(stored(), annasAccount.id)) << "paid once";
}

// Bo opens the match from his lobby as Anna passes, so that the nudges of her pass come while his table is
// laid out and joins the relay: it shows his turn, with no alert.
TEST_F(MatchJourney, ATableOpenedAsBothNudgesComeShowsTheMove) {
  roomId = arrange(annasAccount, bosAccount, {});
  anna.refusePushes();
  bo.refusePushes();
  anna.enter("btnYourTurn");
  ASSERT_TRUE(anna.waitForTurn());
  bo.phone.waitForLobby();
  anna.pass();
  anna.phone.waitForRequests("endTurn");
  bo.phone.tap("btnOpponentTurn");
  ASSERT_TRUE(bo.waitForTurn(30s));
  bo.phone.wait(20s);
  bo.phone.waitForAnswers();
  EXPECT_EQ(bo.phone.alert(), nullptr);
  EXPECT_EQ(bo.room().lastMove, stored().lastMove);
  EXPECT_TRUE(bo.canMove());
}

// Anna's finish ends the match and she asks for a rematch at once, while both nudges of the finish go round
// the old match's room: the new match's table is left as it is, and the rematch reaches Bo.
TEST_F(MatchJourney, ARematchAskedAtOnceAfterTheLastFinishIsLeftAlone) {
  sitDown({.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
          [](rules::Room& room) { room.players[1].hasFinished = true; });
  anna.finish();
  anna.collectReward();
  anna.phone.tap("btnEndRematch");
  pickBackground(anna, 0);
  const std::string rematch = anna.room().id;
  EXPECT_NE(rematch, roomId);
  ASSERT_TRUE(anna.waitForTurn());
  anna.phone.wait(20s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.room().id, rematch);
  EXPECT_TRUE(anna.canMove());
  anna.pass();
  bo.collectReward();
  EXPECT_EQ(bo.phone.alert(), nullptr);
  bo.phone.tap("btnEndMainMenu");
  accept(bo);
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_EQ(bo.room().id, rematch);
}

// Anna pulls her table down as soon as her pass is answered, while both nudges of it come back: the refresh
// finds nothing new, tells nothing, and leaves the table at her pass.
TEST_F(MatchJourney, ARefreshAtOnceAfterAMoveTellsNothing) {
  sitDown();
  anna.pass();
  anna.phone.waitFor([&] { return anna.isAtTable() && !anna.state().isPlayersTurn(); });
  anna.phone.waitUntilNothingMoves();
  anna.refresh();
  anna.phone.wait(20s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  EXPECT_EQ(anna.requests("endTurn").size(), 1U);
  EXPECT_FALSE(anna.phone.engine().activityIndicator());
  ASSERT_TRUE(bo.waitForTurn(30s));
}

}  // namespace
}  // namespace quillori::test
