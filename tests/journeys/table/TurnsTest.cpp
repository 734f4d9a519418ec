/*
 * Plays turns against the computer and follows them through the screen, the table's state and the
 * requests that the network has recorded. Usually a sketch lays out known cards, the player spells
 * a word and saves or submits it, and waitUntilPlayed holds the test until the player's own turn
 * count has risen; waitForTurn then lets the computer answer. A network fault has to be set up
 * before the step that sends the request it is meant to hit.
 */
#include <set>

#include "TableJourney.hpp"
#include "app/Retry.hpp"
#include "base/Utf8.hpp"
#include "match/board/Dealer.hpp"
#include "match/flow/RoomFlow.hpp"
#include "rules/Knowledge.hpp"

namespace quillori::test {
namespace {

using rules::Action;
using TurnJourney = TableJourney;

/// A row from which the computer makes nothing.
constexpr std::string_view kNoWords = "Q Q Q Q Q Q Q";

// The word gathers in the column of its first letter, here 0, which empties columns 1 and 2; a
// drawn E and T fill them after the save. The saved pile keeps its column, so the same number
// submits it a turn later.
TEST_F(TurnJourney, ASavedWordStaysAndIsSubmittedLater) {
  player.startComputerMatch({.opponent = kNoWords});
  const int column = player.spell("CAT");
  player.save();
  waitUntilPlayed();
  EXPECT_EQ(ownRow(), "CAT E T S D O G");
  EXPECT_EQ(header()[0], t.TEXT.HEADERSTATS.waiting);
  EXPECT_TRUE(phone.sees("butt_endturngrey.png"));

  player.waitForTurn();
  player.submit(column);
  phone.waitFor("anim_shiningcard.png");
  waitUntilPlayed();
  EXPECT_EQ(textOf("txtScorePlayer"), "6");
  EXPECT_EQ(player.room().lastWord.word, "CAT");
}

TEST_F(TurnJourney, AStolenWordScoresAndTheComputerLearnsIt) {
  const engine::Areas& areas = phone.engine().areas();
  const rules::Knowledge knowledge(areas.documents, areas.resources);
  // SQUINTING joins the player's S to two of the opponent's piles, QUINT and ING, and the stolen
  // part is recorded as the one word QUINTING.
  player.startComputerMatch({.own = "S Q Q Q Q Q Q", .opponent = "Q QUINT Q ING Q Q Q"});
  // Checked before the turn, or the last check could pass on a word that was known already.
  ASSERT_THAT(knowledge.words(rules::Language::English), testing::Not(testing::Contains("SQUINTING")));
  player.submit(player.spell("SQUINTING"));
  waitUntilPlayed();
  EXPECT_EQ(player.room().stolenWord.word, "QUINTING");
  EXPECT_GT(player.state().me().score, 0);
  EXPECT_THAT(knowledge.words(rules::Language::English), testing::Contains("SQUINTING"));
  EXPECT_TRUE(player.waitForTurn());
}

TEST_F(TurnJourney, AWordThatIsNotFoundIsNeverSent) {
  player.startComputerMatch(RoomSketch{});
  const int column = player.spell("TCG");
  player.submit(column);
  // The pop-up grows a tenth past its size before it settles.
  const auto width = [&] { return phone.find(t.TEXT.WORDNOTFOUND.text).bounds().width(); };
  phone.wait(200ms);
  // Measured at its widest, then again once settled; the ratio of the two widths does not depend
  // on the phone's scale.
  const float peak = width();
  phone.wait(200ms);
  EXPECT_NEAR(peak / width(), 1.1, 0.02);
  phone.tap(t.TEXT.BTNOK.text);
  player.save();
  phone.waitFor(t.TEXT.WORDNOTFOUND.text);
  phone.tap(engine::Point{20, 100});
  player.waitForTurn();
  // Both refusals, of the submit and of the save, leave the cards as they were laid: TCG in the
  // T's column 2, with columns 0 and 6 empty.
  EXPECT_EQ(ownRow(), "- A TCG S D O -");
  EXPECT_EQ(phone.network().count(kGate), 0);
}

TEST_F(TurnJourney, AWordSentWhileItsLastCardGlidesKeepsThatCard) {
  player.startComputerMatch(RoomSketch{});
  player.spell("CAT");
  // The S is still gliding when the save follows, with no wait between; counting only landed cards
  // would send CAT.
  phone.drag(player.pointOf(own(3)), player.pointOf(own(0)));
  player.save();
  waitUntilPlayed();
  EXPECT_EQ(player.room().lastAction.word, "CATS");
}

// Answer 1 backs out of either alert and leaves the turn with the player. The limit counts both
// players' passes, here one each, after which pass() ends in a resignation.
TEST_F(TurnJourney, PassingIsConfirmedAndAfterTwoPassesMeansResigning) {
  player.startComputerMatch({.opponent = kNoWords});
  phone.tap("btnEndTurn");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.endTurnWithoutWord);
  phone.answerAlert(1);
  EXPECT_EQ(phone.network().count(kGate), 0);
  player.pass();
  waitUntilPlayed();
  player.waitForTurn();
  ASSERT_EQ(player.room().lastAction.kind, Action::Pass);

  phone.tap("btnEndTurn");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.passLimit);
  phone.answerAlert(1);
  EXPECT_TRUE(player.canMove());
  player.pass();
  phone.waitForState(GameState::Lobby);
  EXPECT_EQ(phone.network().count("resignGame"), 1);
}

TEST_F(TurnJourney, PassesAreNotAddedUpWhileOnePlayerHasNoCount) {
  rules::Room room = player.computerRoom({.opponent = kNoWords});
  // Were the missing count taken as 0, the sum would be 2 and reach the limit; the ordinary
  // question shows that it is not.
  room.player(phone.app.playerId()).passesInRow = 2;
  room.opponentOf(phone.app.playerId()).passesInRow.reset();
  player.startComputerMatch(room);
  phone.tap("btnEndTurn");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.endTurnWithoutWord);
}

TEST_F(TurnJourney, ResigningLeavesEvenWithoutAReply) {
  player.startComputerMatch(RoomSketch{});
  phone.network().dropReply("resignGame");
  phone.tap("btnResign");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.resign);
  phone.answerAlert(0);
  phone.waitForState(GameState::Lobby);
  EXPECT_FALSE(player.isAtTable());
}

// A blink as the match against the computer ends loses neither the resignation nor the finishing words.
TEST_F(TurnJourney, AResignationLostAtTheTapIsSentAgain) {
  player.startComputerMatch(RoomSketch{});
  phone.network().dropRequest("resignGame");
  phone.tap("btnResign");
  phone.answerAlert(0);
  phone.waitForState(GameState::Lobby);
  const auto resignations = phone.network().requests("resignGame");
  // The lost request is recorded too, so one loss and one repeat make two, and the repeat is the
  // one that must have a reply.
  ASSERT_EQ(resignations.size(), 2U);
  EXPECT_TRUE(resignations[1].reply.has_value());
}

TEST_F(TurnJourney, FinishingWordsLostAtTheFinishAreSentAgain) {
  player.startComputerMatch({.own = "DOG C A T Q Q Q", .opponent = kNoWords, .deck = ""});
  phone.network().dropRequest(kGate);
  player.spell("CAT");
  player.finish();
  // A word counts only once a request holding it has been answered, so the dropped request proves
  // nothing by itself. The set keeps a repeated word from counting twice, and searching the body
  // works whether the words travel together or apart.
  const auto answered = [this] {
    std::set<std::string> words;
    for (const Network::Record& record : phone.network().requests(kGate)) {
      if (!record.reply) continue;
      for (const char* word : {"DOG", "CAT"}) {
        if (record.request.body.find(word) != std::string::npos) words.insert(word);
      }
    }
    return words;
  };
  phone.waitFor([&] { return answered().size() == 2; });
  EXPECT_EQ(answered().size(), 2U);
}

TEST_F(TurnJourney, TheComputerAnswersWithinItsLevel) {
  std::vector<std::size_t> lengths;
  for (const rules::Level level : rules::kLevels) {
    // The player teaches it a long word, and then offers it the letters.
    player.startComputerMatch(player.computerRoom({.own = "QUIZZIC AL Q Q Q Q Q"}, level));
    player.spell("QUIZZICAL");
    player.save();
    waitUntilPlayed();
    // QU, IZZ, IC and AL make QUIZZICAL, nine letters, across both rows. The same cards are
    // offered at each level, so it is the level that decides how long the answer may be: up to 5,
    // up to 8, then more than 8.
    player.startComputerMatch(player.computerRoom(
        {.own = "IZZ IC AL R T E S", .opponent = "QU O A N D P L", .isPlayersTurn = false}, level));
    phone.waitFor([this] { return phone.reads(t.TEXT.ISTHINKING); });
    ASSERT_TRUE(player.waitForTurn());
    const rules::LastAction& answer = player.room().lastAction;
    EXPECT_EQ(answer.kind, Action::Submit);
    EXPECT_EQ(textOf("txtScoreOpponent"), std::to_string(answer.amount));
    lengths.push_back(base::countLetters(answer.word));
  }
  EXPECT_THAT(lengths, testing::ElementsAre(testing::Le(5U), testing::Le(8U), testing::Gt(8U)));
}

TEST_F(TurnJourney, TheComputerThinksAsSoonAsTheNewCardsHaveLanded) {
  player.startComputerMatch({.opponent = kNoWords});
  player.spell("CAT");
  player.save();
  waitUntilPlayed();
  // The check runs at every look, not just the last: the thinking sign must be missing throughout
  // the deal and present at the first look after it.
  phone.waitFor([this] {
    const bool isDealing = player.table().dealer().isDealing();
    EXPECT_NE(phone.sees("loading2"), isDealing);
    return !isDealing;
  });
  // The computer's move comes 550 ms after the landing, and not before.
  phone.wait(500ms);
  EXPECT_FALSE(player.state().isPlayersTurn());
  phone.wait(50ms);
  EXPECT_TRUE(player.state().isPlayersTurn());
}

TEST_F(TurnJourney, WhereTableAndRefereeDisagreeTheRefereeIsRight) {
  player.startComputerMatch({.opponent = kNoWords, .isPlayersTurn = false});
  // Only the table is told that it is the player's turn; the referee still has the computer to
  // move. The arrangement is reset after the change so that the table takes it up before cards are
  // moved.
  player.state().room().playerToMove = phone.app.playerId();
  player.table().rooms().resetArrangement();
  player.submit(player.spell("CAT"));
  ASSERT_TRUE(player.waitForTurn());
  EXPECT_EQ(player.state().opponent().turnsTaken, 2);
  EXPECT_EQ(ownRow(), "C A T S D O G");
  EXPECT_EQ(phone.network().count(kGate), 0);

  // The opposite disagreement: the table now expects the computer, though the turn is the
  // player's. A count still at 2 shows that the computer gained no extra turn.
  player.state().room().playerToMove = player.state().opponent().playerId;
  player.table().mode().onOpponentsTurn();
  ASSERT_TRUE(player.waitForTurn());
  EXPECT_EQ(player.state().opponent().turnsTaken, 2);
}

// Another request's no-connection alert gives the turn up while the back-end's nod to it is still on its way.
TEST_F(TurnJourney, ATurnGivenUpBeforeItsLateNodHasNotHappenedAndIsPlayedOnceLater) {
  player.startComputerMatch({.opponent = kNoWords});
  const int turns = player.state().me().turnsTaken;
  player.spell("CAT");
  const std::string arranged = ownRow();
  phone.network().holdReply(kGate);
  player.save();
  // The turn must be on its way before the alert appears, or there would be no late nod to ignore.
  phone.waitFor([this] { return phone.network().heldCount() == 1; });
  connectivity::alertNoInternetConnection(phone.app);
  phone.answerAlert();
  phone.network().release();
  // Time enough for the late nod to take the turn, which it may not.
  phone.wait(5s);
  EXPECT_EQ(player.state().me().turnsTaken, turns);
  EXPECT_TRUE(player.state().isPlayersTurn());
  EXPECT_EQ(ownRow(), arranged);

  player.save();
  waitUntilPlayed();
  // Exactly one more than at the start: had the late nod counted as well, it would be two more.
  EXPECT_EQ(player.state().me().turnsTaken, turns + 1);
  EXPECT_EQ(player.room().lastAction.word, "CAT");
}

TEST_F(TurnJourney, AComputerThatGivesUpSaysSo) {
  rules::Room room = player.computerRoom({.opponent = kNoWords, .deck = "EE", .isPlayersTurn = false});
  // One pass each already makes the limit of two, so a computer without a word resigns instead of
  // passing again.
  room.players[0].passesInRow = room.players[1].passesInRow = 1;
  player.startComputerMatch(room);
  EXPECT_EQ(phone.waitForAlert().message, "Vaku" + t.messages.opponentResigned);
  phone.answerAlert();
  phone.waitForState(GameState::Lobby);
}

TEST_F(TurnJourney, FinishingNeedsNoConnectionAndTheComputerFinishesToo) {
  player.startComputerMatch({.own = "DOG C A T Q Q Q", .opponent = kNoWords, .deck = ""});
  // Stays offline to the end, so the player's finish, the computer's and the final score are all
  // reached without a reply.
  phone.network().setOffline(true);
  player.spell("CAT");
  player.finish();
  EXPECT_TRUE(player.state().me().hasFinished);
  EXPECT_EQ(header()[0], t.TEXT.HEADERSTATS.finished);
  // Out of turn the button and its labels are painted grey.
  EXPECT_EQ(paintOf("btnFinishGame"), (engine::Color{0.5, 0.5, 0.5}));
  EXPECT_FALSE(phone.sees("butt_finishgrey.png"));
  phone.waitFor([this] { return player.room().completed; });
  EXPECT_EQ(textOf("txtScorePlayer"), "12");
}

}  // namespace
}  // namespace quillori::test
