#include <fmt/core.h>

#include "TableJourney.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/Hand.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"

namespace quillori::test {
namespace {

using match::Hand;
using match::WordCheck;
using testing::ElementsAre;

constexpr std::string_view kBack = "obj_cardback.png";
constexpr std::string_view kWildFace = "obj_cardquil.png";

class BoardJourney : public TableJourney {
 protected:
  engine::Point spriteAt(int cardIndex) const {
    return player.table().boardView().findSprite(cardIndex)->group().toContent({});
  }
  std::size_t shown(std::string_view name) { return phone.sight().named(name).size(); }
};

TEST_F(BoardJourney, DealsFourteenCardsInTurnAndOnlyThenTakesTouches) {
  player.startComputerMatch();
  EXPECT_THAT(player.room().id, testing::MatchesRegex("KPW-VX-" + phone.app.playerId() + "-[0-9]{14}-BOT"));
  EXPECT_EQ(shown(kBack), 14U);

  // Partway through the deal, which takes turns: the opponent's first card has landed, the player's not yet.
  phone.wait(360ms);
  EXPECT_EQ(spriteAt(player.state().opponent().row[0][0].index).x, player.pointOf(theirs(0)).x);
  EXPECT_GT(spriteAt(player.state().me().row[0][0].index).x, player.pointOf(own(0)).x);
  EXPECT_FALSE(phone.canReach(Hand::slotId(own(0))));

  ASSERT_TRUE(player.waitForTurn());
  EXPECT_EQ(shown(kBack), 0U);
  EXPECT_EQ(phone.speaker().count("sfx_CardReplace"), 14);
  EXPECT_EQ(textOf("txtCardCount"), std::to_string(player.room().cards.size() - 14));
  EXPECT_EQ(textOf("txtNamePlayer"), "Anna");
  EXPECT_EQ(header()[0], t.TEXT.HEADERSTATS.yourTurn);
}

// A name wider than its plate shrinks to the plate less a unit at each end; a narrow one keeps its size.
TEST_F(BoardJourney, TheOpponentsNameIsFittedToItsPlate) {
  const auto widthOf = [this](std::string_view name) {
    rules::Room room = player.computerRoom({});
    room.players[1].displayName = name;
    player.startComputerMatch(room);
    const float plate = phone.sight().named("bar_nameplate.png").back().bounds().width();
    return phone.find("txtNameOpponent").bounds().width() * data::TABLE::BARNAMEPLATE.W / plate;
  };
  EXPECT_NEAR(widthOf("WWWWWWWWWW"), data::TABLE::BARNAMEPLATE.W - 2, 0.5F);
  const float narrow = widthOf("Bo");
  EXPECT_NEAR(widthOf("BoBo"), 2 * narrow, 1);
}

TEST_F(BoardJourney, APileFollowsTheFingerAtOnceAndShowsItsWord) {
  player.startComputerMatch({.own = "CAT A T S D O G"});
  const engine::Point start = player.pointOf(own(0));
  phone.press(start);
  phone.engine().touch(engine::Phase::Moved, start + engine::Point{40, -70});
  EXPECT_NEAR(spriteAt(0).x, start.x + 40, 0.01);
  EXPECT_NEAR(spriteAt(2).y, start.y - 70 + 30, 0.01);
  EXPECT_EQ(shown("obj_cardfront_blue.png"), 3U);
  EXPECT_THAT(header(), ElementsAre("CAT", "6" + t.TEXT.LASTACTION.points, ""));
  // A pile in hand keeps its size, and leans as far as the finger asks: twice its travel to the left.
  const engine::Group& first = player.table().boardView().findSprite(0)->group();
  phone.engine().touch(engine::Phase::Moved, start + engine::Point{0, -70});
  phone.wait(96ms);
  EXPECT_NEAR(first.rotation(), -80, 10);
  EXPECT_EQ(first.scale(), (engine::Point{1, 1}));

  phone.release();
  phone.wait(200ms);
  EXPECT_EQ(spriteAt(0), start);
  EXPECT_EQ(header()[0], t.TEXT.HEADERSTATS.yourTurn);
}

TEST_F(BoardJourney, AnInterruptedDragReturnsItsPile) {
  player.startComputerMatch(RoomSketch{});
  const std::function<void()> interruptions[] = {[this] { phone.engine().cancelTouch(); },
                                                 [this] { phone.leaveFor(1s); }};
  for (const auto& interrupt : interruptions) {
    phone.press(player.pointOf(own(1)));
    phone.moveTo(player.pointOf(own(0)));
    interrupt();
    phone.release();
    phone.wait(200ms);
    EXPECT_EQ(ownRow(), "C A T S D O G");
    EXPECT_EQ(spriteAt(1), player.pointOf(own(1)));
    EXPECT_TRUE(player.canMove());
  }
}

TEST_F(BoardJourney, BuildsAWordTakesAPileBackAndUndoesTheRest) {
  player.startComputerMatch({.own = "C A T S DO - G"});
  EXPECT_TRUE(phone.sees(WordCheck::submitId(4)));
  player.spell("CATS");
  EXPECT_THAT(header(), ElementsAre("CATS", "12" + t.TEXT.LASTACTION.points, ""));
  EXPECT_TRUE(phone.sees(WordCheck::submitId(0)));
  EXPECT_FALSE(phone.sees(WordCheck::submitId(4)));
  EXPECT_TRUE(phone.sees("btnDoneGray"));
  EXPECT_TRUE(phone.sees("butt_saveword1.png"));
  EXPECT_TRUE(phone.sees("cardbacklight"));

  player.tapColumn(0);
  EXPECT_EQ(ownRow(), "CAT - - S DO - G");
  EXPECT_EQ(header()[0], "CAT");

  phone.tap("btnUndo");
  // The board is laid out again at once, and so the header's buttons work at once.
  EXPECT_TRUE(player.table().gates.headerButtons.isOpen());
  player.waitForTurn();
  EXPECT_EQ(ownRow(), "C A T S DO - G");
  EXPECT_EQ(spriteAt(2), player.pointOf(own(2)));
  EXPECT_FALSE(phone.sees("butt_saveword1.png"));
  EXPECT_FALSE(phone.sees("cardbacklight"));
  EXPECT_EQ(header()[0], t.TEXT.HEADERSTATS.yourTurn);
}

TEST_F(BoardJourney, AWildCardTakesTheChosenLetterAndKeepsItsPoints) {
  player.startComputerMatch({.own = "C ? T S D O G"});
  player.drag(own(1), 0);
  phone.tap("btnQuilClose");
  phone.wait(200ms);
  EXPECT_EQ(ownRow(), "C ? T S D O G");

  player.drag(own(1), 0);
  player.chooseLetter("U");
  EXPECT_FALSE(phone.sees(kWildFace));
  player.drag(own(2), 0);
  EXPECT_THAT(header(), ElementsAre("CUT", "21" + t.TEXT.LASTACTION.points, ""));
  player.save();
  waitUntilPlayed();
  EXPECT_EQ(player.room().cards[1].letter, "U");
  EXPECT_EQ(player.room().lastAction.amount, 21);
}

TEST_F(BoardJourney, ACalledCardReturnsFromAnEmptyColumnAndIsSpentInAWord) {
  player.startComputerMatch({.own = "C A T - D O G", .opponent = "Q Q Q Q Q Q Q", .calledCards = 1});
  player.dragCalledCard(3);
  phone.tap("btnQuilClose");
  phone.wait(200ms);
  EXPECT_EQ(ownRow(), "C A T - D O G");
  EXPECT_EQ(shown(kWildFace), 1U);

  player.dragCalledCard(3);
  player.chooseLetter("A");
  player.drag(own(2), 3);
  player.save();
  waitUntilPlayed();
  player.waitForTurn();
  player.drag(own(3), 3);
  EXPECT_EQ(rules::wordOf(player.state().board().pile(own(3))), "AT");
  EXPECT_EQ(shown(kWildFace), 0U);
}

TEST_F(BoardJourney, UndoFliesACalledCardBackWithoutItsLetterOrASound) {
  player.startComputerMatch({.calledCards = 1});
  const int called = player.state().board().calledCards().front().index;
  const engine::Point centre = spriteAt(called);
  phone.speaker().clear();
  player.dragCalledCard(0);
  player.chooseLetter("A");
  phone.tap("btnUndo");
  EXPECT_EQ(spriteAt(called).x, player.pointOf(own(0)).x);
  phone.wait(450ms);
  EXPECT_EQ(spriteAt(called), centre);
  EXPECT_EQ(shown(kWildFace), 1U);
  EXPECT_EQ(phone.speaker().count("Card"), 0);
}

// A called card laid alone cannot be taken back by a touch, so with the deck empty undo is the way back.
TEST_F(BoardJourney, WithTheDeckEmptyUndoStillBringsALoneCalledCardBack) {
  player.startComputerMatch({.own = "C A T S - O G", .deck = "", .calledCards = 1});
  const int called = player.state().board().calledCards().front().index;
  const engine::Point centre = spriteAt(called);
  player.dragCalledCard(4);
  EXPECT_EQ(player.state().board().arrangedIndex(), 4);
  player.chooseLetter("Q");
  player.tapColumn(4);
  EXPECT_EQ(ownRow(), "C A T S Q O G");
  player.finish();
  EXPECT_TRUE(phone.sees("btnOKWordNotFound"));
  phone.tap("btnOKWordNotFound");
  phone.waitUntilGone("btnOKWordNotFound");

  phone.tap("btnUndo");
  // The called card's flight back to the centre.
  phone.wait(450ms);
  EXPECT_EQ(ownRow(), "C A T S - O G");
  EXPECT_EQ(spriteAt(called), centre);
}

// A lone wild card is looked up like any other pile, and the dictionary holds no word of one letter.
TEST_F(BoardJourney, ALoneLetteredWildCardIsNoWordToEndTheTurnWith) {
  player.startComputerMatch({.own = "C A T S - O G", .calledCards = 1});
  player.dragCalledCard(4);
  player.chooseLetter("I");
  EXPECT_FALSE(phone.reads(t.TEXT.BTNSAVEWORD[0].text));
  phone.tap("btnEndTurn");
  phone.waitFor(t.TEXT.WORDNOTFOUND.text);
  waitForTableButtons();
  EXPECT_TRUE(phone.reads(t.TEXT.WORDNOTFOUND.text));
  EXPECT_EQ(phone.alert(), nullptr);
}

TEST_F(BoardJourney, TheLetterTouchedIsChosenWhereverTheFingerLeaves) {
  player.startComputerMatch({.own = "C A T S D O G", .calledCards = 1});
  player.dragCalledCard(0);
  // Let go over the grid's close button, which the touch never belonged to.
  phone.press(match::LetterGrid::cellId("A"));
  phone.moveTo(data::TABLE::BTNQUILCLOSE.ID);
  phone.release();
  phone.wait(150ms);
  EXPECT_FALSE(phone.sees(match::LetterGrid::cellId("A")));
  EXPECT_EQ(ownRow(), "CA A T S D O G");
}

TEST_F(BoardJourney, TwoCalledCardsKeepTheirSidesOfTheCentre) {
  player.startComputerMatch({.own = "C A T S D O G", .calledCards = 2});
  const int first = player.state().board().calledCards().at(0).index;
  const int second = player.state().board().calledCards().at(1).index;
  const engine::Point left = spriteAt(first);
  const engine::Point right = spriteAt(second);
  EXPECT_FLOAT_EQ(right.x - left.x, 20);
  EXPECT_FLOAT_EQ(right.y, left.y);

  player.dragCalledCard(0);
  player.chooseLetter("A");
  EXPECT_EQ(spriteAt(second), right);
  player.dragCalledCard(0);
  player.chooseLetter("T");
  EXPECT_EQ(ownRow(), "CAT A T S D O G");
  player.tapColumn(0);
  EXPECT_EQ(spriteAt(second), right);
  EXPECT_EQ(ownRow(), "CA A T S D O G");
  EXPECT_EQ(shown(kWildFace), 1U);
}

TEST_F(BoardJourney, TheSwedishLettersTakeAFifthRowAndSpellWords) {
  const auto cell = [this](std::string_view letter) {
    return phone.find(match::LetterGrid::cellId(letter)).position();
  };
  startSwedishMatch(phone, player, {.own = "S J ? T D O G"});
  player.drag(own(1), 0);
  player.drag(own(2), 0);
  EXPECT_EQ(cell("Ä").y, cell("Z").y);
  EXPECT_GT(cell("Ö").y, cell("Ä").y);
  EXPECT_NEAR(cell("Ö").x, cell("D").x, 0.01);
  EXPECT_FALSE(phone.sees(match::LetterGrid::cellId(rules::kWildLetter)));

  player.chooseLetter("Ö");
  player.save();
  waitUntilPlayed();
  EXPECT_EQ(player.room().lastAction.word, "SJÖ");
}

TEST_F(BoardJourney, TheTriggerAndTheNoSpecialActionNoticeAnswerThePressItself) {
  // The Word of God finds nothing to lay while the wild card stands alone.
  player.startComputerMatch({.own = "? Q U Z V - -", .opponent = "- - - - - - ES"});
  phone.tap("btnTrigger");
  waitForTableButtons();
  phone.tap(data::TABLE::recordsOf(rules::Power::Word).button.ID);
  waitForTableButtons();
  phone.tap("btnBarPowerUse");
  phone.waitFor("btnHideNoSpecialAction");
  phone.tap("btnHideNoSpecialAction");
  // Long past its growth, so a close that the tap had started would be over.
  phone.wait(1s);
  EXPECT_TRUE(phone.reads(t.TEXT.NOSPECIALPOW[0].text)) << "A tap while it grows must not close it";
  EXPECT_FALSE(player.canMove());

  phone.press("btnHideNoSpecialAction");
  // Its 300 ms shrinking, while the finger stays down.
  phone.wait(350ms);
  EXPECT_FALSE(phone.sees("btnHideNoSpecialAction"));
  phone.release();
  waitForTableButtons();
  phone.tap("btnCloseInfo");
  waitForTableButtons();

  phone.press("btnTrigger");
  waitForTableButtons();
  // Within reach, not just seen: the power row is seen even while the main row shows.
  EXPECT_TRUE(phone.canReach("btnEyeGod"));
  phone.release();
  // Long enough for a slide that the release had started to be over.
  phone.wait(1s);
  EXPECT_TRUE(phone.canReach("btnEyeGod"));
}

TEST_F(BoardJourney, AShieldedRowCannotBeLifted) {
  rules::Room room = player.computerRoom({});
  room.players[1].effects.shield = 1;
  player.startComputerMatch(room);
  player.drag(theirs(1), 0);
  EXPECT_EQ(theirRow(), "B I R E N L U");
  EXPECT_EQ(ownRow(), "C A T S D O G");
  // The player is told why.
  EXPECT_TRUE(phone.sees("anim_touch.png"));
  phone.waitFor("obj_shieldofgod.png");
  // The shield's notice shows for its time, and then goes by itself.
  phone.wait(1600ms);
  EXPECT_FALSE(phone.sees("obj_shieldofgod.png"));
  EXPECT_TRUE(player.canMove());
}

TEST_F(BoardJourney, APulledTableSpringsBackWithoutARequest) {
  player.startComputerMatch(RoomSketch{});
  phone.network().forgetRequests();
  const engine::Point rest = spriteAt(0);
  phone.press(engine::Point{60, 240});
  phone.moveTo(engine::Point{60, 340});
  // Held past the 2 s after which a pull may refresh the room.
  phone.wait(2500ms);
  EXPECT_NEAR(spriteAt(0).y, rest.y + 50, 0.01);
  phone.release();
  phone.wait(200ms);
  EXPECT_EQ(spriteAt(0), rest);
  EXPECT_TRUE(player.canMove());
  EXPECT_EQ(phone.network().count("getRoom"), 0);
}

TEST_F(BoardJourney, TheButtonsFollowTheCardsThatAreLeft) {
  const auto isGrey = [this](std::string_view button) {
    return phone.sees(fmt::format("butt_{}grey.png", button));
  };
  player.startComputerMatch({.deck = "EEEEEEEEEEE"});
  EXPECT_FALSE(isGrey("swapcards"));
  player.startComputerMatch({.deck = "EEEEEEEEEE"});
  EXPECT_TRUE(isGrey("swapcards"));
  player.startComputerMatch({.deck = "E"});
  EXPECT_TRUE(phone.sees(t.TEXT.CARDLEFT));

  player.startComputerMatch({.own = "CAT A T S D O G", .deck = ""});
  // Long enough for the bottom bar to have changed into its look for the last turn.
  phone.wait(1s);
  EXPECT_TRUE(isGrey("endturn") && isGrey("resign") && isGrey("submit"));
  EXPECT_FALSE(isGrey("undo") || isGrey("finish"));
  EXPECT_EQ(paintOf("btnFinishGame"), engine::kWhite);
  EXPECT_TRUE(phone.canReach("btnFinishGame"));
  EXPECT_FALSE(phone.sees("txtCardCount"));
}

TEST_F(BoardJourney, ResigningIsClosedOnceTheDeckRanOutOnTheOwnTurn) {
  const auto canResign = [this] {
    if (phone.sees("butt_resigngrey.png")) return false;
    phone.tap("btnResign");
    const bool asked = phone.alert() != nullptr;
    if (asked) phone.answerAlert(1);
    return asked;
  };
  player.startComputerMatch(RoomSketch{});
  ASSERT_TRUE(canResign());
  player.startComputerMatch({.own = "CAT A T S D O G", .deck = ""});
  phone.waitFor([this] { return phone.canReach("btnFinishGame"); });
  ASSERT_FALSE(canResign());
  // The only way on from there is to finish; the computer then has its last turn.
  player.finish();
  phone.waitFor(
      [&] { return !player.state().isPlayersTurn() && player.table().gates.tableButtons.isOpen(); });
  EXPECT_FALSE(canResign());
}

}  // namespace
}  // namespace quillori::test
