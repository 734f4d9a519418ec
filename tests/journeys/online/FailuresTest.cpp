#include "app/Retry.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "match/flow/TurnFlow.hpp"

namespace quillori::test {
namespace {

using match::Side;
using testing::StartsWith;

constexpr int kTries = 6;

using Failures = MatchJourney;

/// How many panels show this line over this long: one that takes the place of another counts too.
int showings(Phone& phone, std::string_view line, engine::Duration over) {
  int count = 0;
  engine::Object shown;
  for (const auto end = phone.timeline().now() + over; phone.timeline().now() < end; phone.wait(10ms)) {
    // A handle empties when its object goes.
    if (const engine::Object now = phone.find(line); now && !shown) {
      ++count;
      shown = now;
    }
  }
  return count;
}

TEST_F(Failures, ASubmitAnsweredWithoutARoomShowsTheWordAndLeavesTheTableToPlayOn) {
  sitDown();
  const int column = anna.spell("CAT");
  answer(anna.phone, "endTurn", R"({"isSucces":1})");
  anna.submit(column);
  anna.phone.waitFor("wordPanelGroup");
  EXPECT_TRUE(anna.phone.sees("CAT"));
  // C and T are worth a point each, and A none: two points for each of the three letters.
  EXPECT_TRUE(anna.phone.reads("6 points"));
  anna.phone.waitUntilGone("wordPanelGroup", 5s);
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.requests("endTurn").size(), 1U) << "an answer is not sent again";
  EXPECT_EQ(anna.state().me().score, 0);
  EXPECT_EQ(anna.row(Side::Own).substr(0, 3), "CAT");
  ASSERT_TRUE(anna.canMove());

  // The back-end had played the word after all: sending it again brings the table up to date.
  anna.submit(column);
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_GT(bo.state().opponent().score, 0);
  anna.phone.waitFor([&] { return anna.state().me().score > 0; });
}

TEST_F(Failures, ASaveThatIsGivenUpStaysOnTheBoardToBeSentAgain) {
  sitDown();
  anna.spell("CAT");
  anna.phone.network().dropRequest("endTurn", kTries);
  anna.save();
  EXPECT_THAT(anna.phone.waitForAlert(60s).message, StartsWith("106 - "));
  anna.phone.answerAlert();
  ASSERT_TRUE(anna.waitForTurn());
  // Long enough for a try after the given-up ones, which must not come.
  anna.phone.wait(10s);
  EXPECT_EQ(anna.requests("endTurn").size(), kTries);
  EXPECT_EQ(anna.row(Side::Own), "CAT - - S D O G");
  anna.save();
  EXPECT_TRUE(bo.waitForTurn());
}

TEST_F(Failures, ATurnWhoseRepliesWereAllLostIsFoundToBePlayed) {
  sitDown();
  anna.phone.network().dropReply("endTurn", kTries);
  anna.pass();
  anna.phone.waitForAlert(60s);
  anna.phone.answerAlert();
  ASSERT_TRUE(bo.waitForTurn());
  anna.phone.waitFor([&] { return !anna.state().isPlayersTurn(); });
  EXPECT_EQ(stored().player(annasAccount.id).turnsTaken, 2);
}

TEST_F(Failures, ATurnFromATableThatHasFallenBehindIsNotPlayedAndBringsItUpToDate) {
  sitDown();
  passTurn(world(), annasAccount, roomId);
  passTurn(world(), bosAccount, roomId);
  anna.pass();
  anna.waitForRoom([&](const rules::Room& room) { return room.player(bosAccount.id).turnsTaken == 2; });
  EXPECT_EQ(anna.phone.waitForAlert().message, anna.phone.t().messages.matchChanged);
  anna.phone.answerAlert();
  EXPECT_TRUE(anna.waitForTurn());
  EXPECT_EQ(stored().player(annasAccount.id).turnsTaken, 2);
}

TEST_F(Failures, AnAnswerThatOvertakesTheTurnsReplyIsShownAfterIt) {
  sitDown();
  anna.phone.network().holdReply("endTurn");
  anna.submit(anna.spell("CAT"));
  bo.pullDown();
  ASSERT_TRUE(bo.waitForTurn());
  bo.pass();
  // Long enough for Bo's answer to reach Anna's table, which holds it until her own turn's reply.
  anna.phone.wait(2s);
  EXPECT_EQ(anna.state().me().score, 0);
  anna.phone.network().release();
  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  EXPECT_FALSE(anna.phone.engine().activityIndicator());
}

// Another request's no-connection alert gives the turn up while its reply is still on its way.
TEST_F(Failures, ATurnGivenUpBeforeItsLateReplyIsFoundToBePlayed) {
  sitDown();
  anna.phone.network().holdReply("endTurn");
  anna.submit(anna.spell("CAT"));
  anna.phone.waitFor([&] { return anna.phone.network().heldCount() == 1; });
  connectivity::alertNoInternetConnection(anna.phone.app);
  anna.phone.answerAlert();
  anna.phone.network().release();
  ASSERT_TRUE(bo.waitForTurn());
  anna.phone.waitFor([&] { return anna.room().lastMove == stored().lastMove; });
  EXPECT_FALSE(anna.state().isPlayersTurn());
  EXPECT_EQ(anna.state().me().score, stored().player(annasAccount.id).score);
  EXPECT_GT(anna.state().me().score, 0);
  EXPECT_EQ(anna.requests("endTurn").size(), 1U);
}

TEST_F(Failures, ALateReplyDoesNotReachTheNextMatch) {
  const std::string withCas = arrange(annasAccount, newPlayer("Cas"), {.isPlayersTurn = false});
  sitDown({.own = "CAT A T S D O G"});
  anna.phone.network().holdReply("endTurn");
  anna.submit(0);
  anna.phone.tap("bHeaderBack");
  anna.enter("Playing with Cas");
  anna.phone.network().release();
  // Long enough for the late reply to reach whatever it would.
  anna.phone.wait(30s);
  EXPECT_EQ(anna.room().id, withCas);
  EXPECT_EQ(anna.state().me().score, 0);
  EXPECT_EQ(anna.requests("endTurn").size(), 1U);
}

TEST_F(Failures, AFinishWithoutAConnectionCanBeSentAgain) {
  sitDown({.own = "X - - - - - -", .opponent = "B I - - - - -", .deck = ""});
  anna.phone.network().setOffline(true);
  anna.finish();
  EXPECT_EQ(anna.phone.waitForAlert(60s).message, anna.phone.t().messages.noConnection);
  anna.phone.answerAlert();
  anna.phone.network().setOffline(false);
  ASSERT_TRUE(anna.waitForTurn());
  anna.finish();
  EXPECT_TRUE(bo.waitForTurn(90s)) << "the nudge goes out once Anna is back in the relay room";
}

TEST_F(Failures, ANudgeMissedWithoutAConnectionIsMadeUpFor) {
  sitDown();
  bo.phone.network().setOffline(true);
  anna.pass();
  anna.phone.waitFor([&] { return !anna.state().isPlayersTurn() && !anna.table().turns().isSending(); });
  anna.phone.tap("bHeaderBack");
  world().configure([](server::Settings&) {});
  bo.phone.network().setOffline(false);
  EXPECT_TRUE(bo.waitForTurn());
}

TEST_F(Failures, APushStandsInForALostNudge) {
  arrange(annasAccount, bosAccount, {});
  anna.enter("btnYourTurn");
  bo.enter("btnOpponentTurn");
  bo.phone.waitFor([&] { return bo.phone.app.isPushTokenSent; });
  ASSERT_TRUE(anna.waitForTurn());
  anna.phone.network().dropRequest("/relay/set");
  anna.pass();
  EXPECT_TRUE(bo.waitForTurn());
}

// With the nudges gone, the push has the table look for the move itself, and a look that is lost goes again.
TEST_F(Failures, ALookAfterAPushThatIsLostGoesAgain) {
  arrange(annasAccount, bosAccount, {});
  anna.enter("btnYourTurn");
  bo.enter("btnOpponentTurn");
  bo.phone.waitFor([&] { return bo.phone.app.isPushTokenSent; });
  ASSERT_TRUE(anna.waitForTurn());
  anna.phone.network().dropRequest("/relay/set", engine::kForever);
  bo.phone.network().dropRequest("\"getRoom\"");
  anna.pass();
  EXPECT_TRUE(bo.waitForTurn());
}

// A reload lays out the room as the server holds it, even one no newer than the table's: a word half built
// goes back. The opponent's last move was told when the table opened, and is not told again.
TEST_F(Failures, AReloadOfTheSameRoomLaysItOutAfreshWithoutTellingTheMoveAgain) {
  sitDown({}, [](rules::Room& room) { room.lastAction = {.kind = rules::Action::Pass}; });
  anna.spell("CAT");
  answer(anna.phone, "getRoomLastmove", "0");
  const auto fetches = anna.requests("getRoom").size();
  anna.pullDown();
  EXPECT_EQ(showings(anna.phone, anna.phone.t().TEXT.LASTACTION.passed, 10s), 0);
  EXPECT_EQ(anna.requests("getRoom").size(), fetches + 1);
  EXPECT_EQ(anna.row(Side::Own), "C A T S D O G");
  EXPECT_TRUE(anna.canMove());
}

// A pull that finds the room as the table has it leaves a word half built alone. Once the opponent has used a
// power, which changes the room on the server, a pull lays it out afresh; the last move, told already, is
// not told again.
TEST_F(Failures, APullDownKeepsAHalfBuiltWordUntilTheRoomHasChanged) {
  sitDown({}, [](rules::Room& room) { room.lastAction = {.kind = rules::Action::Pass}; });
  anna.spell("CAT");
  const auto fetches = anna.requests("getRoom").size();
  anna.refresh();
  EXPECT_EQ(anna.requests("getRoom").size(), fetches);
  EXPECT_EQ(anna.row(Side::Own), "CAT - - S D O G");
  EXPECT_TRUE(anna.canMove());

  bo.use(rules::Power::Eye);
  anna.pullDown();
  EXPECT_EQ(showings(anna.phone, anna.phone.t().TEXT.LASTACTION.passed, 10s), 0);
  EXPECT_EQ(anna.requests("getRoom").size(), fetches + 1);
  EXPECT_EQ(anna.row(Side::Own), "C A T S D O G");
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  EXPECT_TRUE(anna.canMove());
}

// A table that was away from the relay room for so long that it has to join it again both looks for what it
// missed and hears the nudge that the room still holds: the move is told once.
TEST_F(Failures, AMoveMissedWithoutAConnectionIsToldOnce) {
  sitDown();
  bo.phone.network().setOffline(true);
  anna.pass();
  // Away from the relay room for so long that the table has to join it again.
  anna.phone.wait(90s);
  bo.phone.network().setOffline(false);
  EXPECT_EQ(showings(bo.phone, bo.phone.t().TEXT.LASTACTION.passed, 40s), 1);
  EXPECT_TRUE(bo.canMove());
}

}  // namespace
}  // namespace quillori::test
