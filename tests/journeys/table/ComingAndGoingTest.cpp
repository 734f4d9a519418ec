/*
 * Plays matches against the computer that are covered by help or the store, left, replaced, or cut
 * off from the server, and checks what remains of the table. The tests steer the phone's network
 * and the world's clock to bring about the lost replies and ended tickets. After that they look
 * for one of two results: the table is the player's again with its cards in place, or it is gone
 * and nothing of it lingers.
 */
#include "TableJourney.hpp"
#include "app/screens/Match.hpp"
#include "engine/Files.hpp"
#include "match/board/Dealer.hpp"

namespace quillori::test {
namespace {

using ComingAndGoing = TableJourney;
using testing::ElementsAre;

// The word is left unsaved on purpose: CAT piled on the first column, with the next two empty,
// must still lie there when help closes.
TEST_F(ComingAndGoing, HelpOpensOverTheTableAndLeavesItAsItWas) {
  player.startComputerMatch(RoomSketch{});
  player.spell("CAT");
  phone.tap("btnHelp");
  phone.waitFor("obj_help1.png");
  // Risen and settled, so that it is help itself that keeps the table from the player.
  waitForTableButtons();
  EXPECT_FALSE(player.canMove());
  phone.tap("btnHelpClose");
  player.waitForTurn();
  EXPECT_EQ(ownRow(), "CAT - - S D O G");
}

TEST_F(ComingAndGoing, LiftsHelpAndResigningAreReported) {
  player.startComputerMatch(RoomSketch{});
  const std::string me = phone.app.playerId();
  player.drag(own(1), 0);
  EXPECT_THAT(webEvents("cardsListener"), ElementsAre("BotGamePlay BotGamePlay:cardsListener:began " + me));

  phone.tap("btnHelp");
  phone.waitFor("obj_help1.png");
  waitForTableButtons();
  phone.tap("btnRightHelp");
  phone.waitFor([this] { return webEvents("gameplay:help").size() >= 2; });
  // A page turn is labelled with the screen's name.
  EXPECT_THAT(webEvents("gameplay:help"),
              ElementsAre("BotGamePlay gameplay:help " + me, "BotGamePlay gameplay:help BotGamePlay"));
  phone.tap("btnHelpClose");
  player.waitForTurn();

  // Read before resigning, while the player still has a room at the table to ask.
  const std::string roomId = player.room().id;
  phone.tap("btnResign");
  phone.answerAlert(0);
  phone.waitForState(GameState::Lobby);
  EXPECT_THAT(webEvents("resigngame"), ElementsAre("BotGamePlay general:resigngame:" + roomId + " " + me));
}

TEST_F(ComingAndGoing, TheComputerMovesUnderTheStore) {
  player.startComputerMatch({.opponent = "Q Q Q Q Q Q Q"});
  // A match against the computer has no chat.
  EXPECT_NE(paintOf("bHeaderChat"), engine::kWhite);
  player.pass();
  // The store must open during the computer's turn and after the deal, or the wait below would not
  // show that the computer moved under it.
  phone.waitFor([this] { return !player.state().isPlayersTurn() && !player.table().dealer().isDealing(); });
  phone.tap("bHeaderCoinInGame");
  phone.waitFor([this] { return player.state().isPlayersTurn(); });
  // The turn has come back while the store is still the current screen, so it was not the return
  // to the table that set the computer going.
  EXPECT_EQ(phone.app.navigator().state(), GameState::Store);
  phone.arriveAt(GameState::Store);
  phone.key(engine::Key::Back);
  EXPECT_TRUE(player.waitForTurn());
  EXPECT_EQ(header()[0], t.TEXT.HEADERSTATS.yourTurn);
}

// Tickets last a week. A week asleep at the table, or in the store over it, ends the ticket unseen; the next
// turn meets the refusal, signs in again as a resume does, and goes.
TEST_F(ComingAndGoing, AWeekAsleepAtTheTableOrInTheStoreSignsInAgainAndTheTurnGoes) {
  player.startComputerMatch({.own = "C A T S D O G", .opponent = "Q Q Q Q Q Q Q"});
  // CAT is played after a sleep at the table, DOG after one in the store. Both words come from the
  // same row, so the first turn must leave the letters of the second alone.
  for (const std::string_view word : {"CAT", "DOG"}) {
    const bool inStore = word == "DOG";
    const std::string ticket = phone.app.ticket();
    if (inStore) {
      phone.tap("bHeaderCoinInGame");
      phone.arriveAt(GameState::Store);
    }
    // Eight days are 192 hours, a day more than the 168 that a ticket lasts.
    world().timeline().skip(8 * 24h);
    if (inStore) {
      phone.key(engine::Key::Back);
      ASSERT_TRUE(player.waitForTurn());
    }
    const int score = player.state().me().score;
    player.submit(player.spell(word));
    phone.waitFor([&] { return player.state().me().score > score; });
    EXPECT_EQ(phone.alert(), nullptr) << word;
    EXPECT_NE(phone.app.ticket(), ticket) << word;
    // A changed ticket alone could still be a bad one, so the backend is asked to accept it.
    EXPECT_TRUE(world().call(services::backendCalls::getAccountInfo(phone.app.ticket())).ok()) << word;
    ASSERT_TRUE(player.waitForTurn()) << word;
  }
}

// The sign-in that a refused ticket calls for finds no connection: the alert gives the table back, and once
// the connection is back the turn goes.
TEST_F(ComingAndGoing, ASignInForAnEndedTicketWithoutAConnectionGivesTheTableBack) {
  player.startComputerMatch({.own = "C A T S D O G", .opponent = "Q Q Q Q Q Q Q"});
  world().timeline().skip(8 * 24h);
  // Sign-in requests are dropped without end, so no number of attempts gets through before the
  // network is mended.
  phone.network().dropRequest("loginWithCustomID", engine::kForever);
  phone.network().dropRequest("/ping");
  player.submit(player.spell("CAT"));
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  EXPECT_GT(phone.network().count("loginWithCustomID"), 0);
  phone.network().mend();
  phone.answerAlert();
  ASSERT_TRUE(player.waitForTurn());

  // The word still lies on the first column after the alert, so it is submitted from there without
  // being spelled again.
  player.submit(0);
  phone.waitFor([&] { return player.state().me().score > 0; });
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_TRUE(player.waitForTurn());
}

TEST_F(ComingAndGoing, OnceTheDeckIsEmptyOnlyAPlayerWithoutAConnectionMayLeave) {
  player.startComputerMatch({.deck = ""});
  phone.tap("bHeaderBack");
  // Time enough for a way out to show, which none may.
  phone.wait(5s);
  EXPECT_TRUE(player.canMove());
  // The same button is tapped in both cases; the connection alone decides whether the question
  // about leaving appears.
  phone.network().setOffline(true);
  phone.tap("bHeaderBack");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.leaveLosesMatch);
}

TEST_F(ComingAndGoing, NothingOfAMatchThatWasLeftReachesTheNext) {
  player.startComputerMatch(RoomSketch{});
  // The reply to the turn is held back, not dropped, so that it can be let go once the next match
  // is on the table.
  phone.network().holdReply(kGate);
  player.submit(player.spell("CAT"));
  phone.tap("bHeaderBack");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.leaveLosesMatch);
  phone.answerAlert(0);
  phone.waitForState(GameState::Lobby);
  EXPECT_FALSE(phone.sees("btnUndo"));

  // The row differs from the first match's, so that cards or points from the late answer would
  // show in the row or in the score.
  player.startComputerMatch({.own = "D O G S C A T"});
  phone.network().release();
  // Time enough for the left match's late answer to reach the table, which it may not.
  phone.wait(10s);
  EXPECT_EQ(ownRow(), "D O G S C A T");
  EXPECT_EQ(textOf("txtScorePlayer"), "0");
  EXPECT_TRUE(player.canMove());
}

TEST_F(ComingAndGoing, EnteringOverAnOpenTableReplacesItAndItsThinkingComputer) {
  player.startComputerMatch({.isPlayersTurn = false});
  phone.waitFor([this] { return phone.reads(t.TEXT.ISTHINKING); });
  // Enters the next match directly, without leaving the table first, while the computer of the old
  // one is still thinking.
  phone.app.botMatch->show(2);
  ASSERT_TRUE(player.waitForTurn());
  // A move by the old computer would count as a turn here. The single undo button below shows that
  // the old table is gone too.
  EXPECT_EQ(player.state().opponent().turnsTaken, 0);
  EXPECT_EQ(phone.sight().named("btnUndo").size(), 1U);
  EXPECT_TRUE(phone.sees("bg_3bamboo.jpg"));
}

TEST_F(ComingAndGoing, ATurnThatIsLostWithTheConnectionCanBeUndoneAndPlayedAgain) {
  player.startComputerMatch({.own = "C ? T S D O G"});
  player.drag(own(1), 0);
  player.chooseLetter("A");
  player.drag(own(2), 0);
  phone.network().setOffline(true);
  player.submit(0);
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  // The turn is tried six times before the player hears of it.
  EXPECT_EQ(phone.network().count(kGate), 6);
  phone.answerAlert();
  player.waitForTurn();
  EXPECT_EQ(ownRow(), "CAT - - S D O G");

  phone.tap("btnUndo");
  player.waitForTurn();
  // Undo also takes the chosen A off the wild card, which lies in the row as a question mark
  // again.
  EXPECT_EQ(ownRow(), "C ? T S D O G");
  EXPECT_TRUE(phone.sees("obj_cardquil.png"));

  phone.network().setOffline(false);
  player.submit(player.spell("DOG"));
  waitUntilPlayed();
  EXPECT_EQ(player.room().lastWord.word, "DOG");
  EXPECT_TRUE(player.waitForTurn());
}

TEST_F(ComingAndGoing, AGateThatKeepsFailingNamesItsSiteAndIsAskedAgain) {
  player.startComputerMatch(RoomSketch{});
  // Six lost replies use up one round of attempts and bring the alert. Answering it starts another
  // round, which gets its reply, so the test does not pass a second time.
  phone.network().dropReply(kGate, 6);
  player.pass();
  EXPECT_EQ(phone.waitForAlert(60s).message, "113 - " + t.messages.serverNotAnswering);
  phone.answerAlert();
  waitUntilPlayed();
  EXPECT_EQ(player.state().me().turnsTaken, 2);
}

TEST_F(ComingAndGoing, AMatchThatCannotStartLeavesNoTableBehind) {
  player.startComputerMatch(RoomSketch{});
  phone.network().setOffline(true);
  // The open table is replaced by a match that cannot start, so both the old table and the new one
  // must be gone in the lobby.
  phone.app.botMatch->show(0);
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.answerAlert();
  phone.waitForState(GameState::Lobby);
  EXPECT_FALSE(phone.sees("disableGameRect1"));
}

TEST_F(ComingAndGoing, AMissingOrDamagedDictionaryIsOfferedForDownload) {
  rules::Room room = player.computerRoom({.isPlayersTurn = false});
  room.language = rules::Language::Swedish;
  // The missing file has to come first, since the damaged one written for the second round stays
  // in the documents.
  for (const bool isThere : {false, true}) {
    if (isThere)
      engine::replaceFile(phone.engine().areas().documents / "SE.db", "This is no database at all.");
    player.startComputerMatch(room);
    phone.waitForState(GameState::Lobby);
    EXPECT_FALSE(player.isAtTable());
    phone.waitFor([this] { return phone.reads(t.TEXT.DICTIONARYDOWNLOAD[0].text); });
  }
}

}  // namespace
}  // namespace quillori::test
