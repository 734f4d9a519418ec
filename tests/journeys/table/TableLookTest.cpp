#include "TableJourney.hpp"
#include "data/layout/Table.hpp"
#include "journeys/powers/PowerSteps.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/Hand.hpp"
#include "rules/Power.hpp"

namespace quillori::test {
namespace {

using engine::Point;
using match::kCardSize;

constexpr std::string_view kPress = "sfx_PressButt";
constexpr std::string_view kBack = "obj_cardback.png";

class TableLook : public TableJourney {
 protected:
  match::BoardView& view() const { return player.table().boardView(); }
  Point spriteAt(int cardIndex) const {
    return player.table().boardView().findSprite(cardIndex)->group().toContent({});
  }
  /// The small letter, the points and the big letter of a card, in that order.
  std::vector<engine::Object> textsOf(int cardIndex) const {
    const engine::Group card = player.table().boardView().findSprite(cardIndex)->group();
    return engine::Group(card.children().at(1).node()).children();
  }
  Point onCard(int cardIndex, Point offset) const {
    return player.table().boardView().findSprite(cardIndex)->group().toContent(offset);
  }
  int presses() { return phone.speaker().count(kPress); }
  /// Halfway along a move at constant speed; easing out would be seven eighths of the way there.
  static Point halfway(Point from, Point to) { return {(from.x + to.x) / 2, (from.y + to.y) / 2}; }

  PowerPlayer powers{phone};
};

void expectNear(Point actual, Point expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.5F) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.5F) << what;
}

// While the bar slides the table's gate is shut. The trigger then neither sounds nor acts; undo and help
// sound and do nothing; ending the turn acts, and only its word-not-found pop-up waits for the gate.
TEST_F(TableLook, WhileTheBarSlidesOnlyEndingTheTurnActsAndAllButTheTriggerSound) {
  player.startComputerMatch({.own = "C A T S D O G"});
  player.drag(own(0), 6);
  ASSERT_EQ(ownRow(), "- A T S D O GC");
  const int before = presses();

  phone.tap("btnTrigger");
  EXPECT_EQ(presses(), before + 1);
  phone.tap("btnTrigger");
  EXPECT_EQ(presses(), before + 1) << "the trigger waits for the slide, sound and all";
  phone.tap("btnUndo");
  phone.tap("btnHelp");
  phone.tap("btnEndTurn");
  EXPECT_EQ(presses(), before + 4);
  // Long past the slide, so whatever those taps had started would show.
  phone.wait(1s);
  EXPECT_EQ(ownRow(), "- A T S D O GC") << "undo waits for the slide";
  EXPECT_FALSE(phone.sees("btnHelpClose"));
  EXPECT_FALSE(phone.reads(t.TEXT.WORDNOTFOUND.text));

  phone.tap("btnTrigger");
  waitForTableButtons();
  phone.tap("btnEndTurn");
  phone.waitFor(t.TEXT.WORDNOTFOUND.text);
  waitForTableButtons();
  EXPECT_TRUE(phone.reads(t.TEXT.WORDNOTFOUND.text));
  phone.tap("btnOKWordNotFound");
  phone.waitUntilGone("btnOKWordNotFound");
  phone.tap("btnUndo");
  player.waitForTurn();

  // A word is saved at once, slide or not.
  player.drag(own(2), 1);
  ASSERT_EQ(ownRow(), "C AT - S D O G");
  phone.tap("btnTrigger");
  phone.tap("btnEndTurn");
  EXPECT_EQ(phone.alert(), nullptr);
  waitUntilPlayed();
  EXPECT_EQ(player.room().lastAction.word, "AT");
}

// Cards glide at a constant speed: dealt in 250 ms from the deal's origin, dropped and taken back in 100 ms.
TEST_F(TableLook, CardsMoveAtAConstantSpeed) {
  player.startComputerMatch();
  // The player's last card is the last to leave, by which time the deal's start has long gone by.
  const int last = player.state().me().row[6][0].index;
  const Point origin = view().slotLayer().toContent(view().geometry().dealOrigin());
  // Watched at short steps, so that the moment it leaves is known to within a step.
  for (int step = 0; step < 200 && spriteAt(last) == origin; ++step)
    phone.wait(10ms);
  const Point a = spriteAt(last);
  phone.wait(50ms);
  const Point b = spriteAt(last);
  phone.wait(50ms);
  const Point c = spriteAt(last);
  const Point fifth = (player.pointOf(own(6)) - origin) * 0.2F;
  expectNear(b - a, fifth, "the deal's first step");
  expectNear(c - b, fifth, "the deal's second step");
  ASSERT_TRUE(player.waitForTurn());

  const int t = player.state().me().row[2][0].index;
  const Point from = player.pointOf(own(2));
  const Point onA = player.pointOf(own(1)) + Point{0, view().geometry().pileStep(2)};
  phone.press(match::Hand::slotId(own(2)));
  phone.moveTo(match::Hand::slotId(own(1)));
  const Point released = spriteAt(t);
  phone.release();
  phone.wait(50ms);
  expectNear(spriteAt(t), halfway(released, onA), "the drop");
  phone.wait(100ms);
  expectNear(spriteAt(t), onA, "the drop's end");

  phone.tap(match::Hand::slotId(own(1)));
  phone.wait(50ms);
  expectNear(spriteAt(t), halfway(onA, from), "the take-back");
  phone.wait(100ms);
  expectNear(spriteAt(t), from, "the take-back's end");
}

// A card called in the match has its question mark and points further in than a letter card's corners,
// and shows its points; once it has a letter, that letter stands higher.
TEST_F(TableLook, ACalledCardsMarksStandInwardAndCentred) {
  player.startComputerMatch({.own = "C A T S D O G"});
  powers.use(rules::Power::Call);
  ASSERT_TRUE(player.waitForTurn());
  const int called = player.state().board().calledCards().at(0).index;
  const float w = kCardSize.width;
  const float h = kCardSize.height;

  std::vector<engine::Object> texts = textsOf(called);
  expectNear(texts[0].bounds().centre(), onCard(called, {-0.24F * w, -0.35F * h}), "the question mark");
  EXPECT_EQ(engine::Text(texts[0].node()).text(), "?");
  expectNear(texts[1].bounds().centre(), onCard(called, {0.33F * w, -0.35F * h}), "the points");
  EXPECT_EQ(engine::Text(texts[1].node()).text(), "5");
  expectNear(texts[2].position(), {2, 0.2F * h}, "the empty letter");

  const int c = player.state().me().row[0][0].index;
  const engine::Box corner = textsOf(c)[0].bounds();
  expectNear({corner.left, corner.top}, onCard(c, {-0.34F * w, -0.46F * h}), "a letter card's corner");

  player.dragCalledCard(1);
  player.chooseLetter("T");
  texts = textsOf(called);
  EXPECT_EQ(engine::Text(texts[2].node()).text(), "T");
  expectNear(texts[2].position(), {2, 0.1F * h}, "the letter");
  expectNear(texts[0].bounds().centre(), onCard(called, {-0.24F * w, -0.35F * h}), "the small letter");
}

// A second call sends the card already waiting over to the left, by the same flight that brought it.
TEST_F(TableLook, ASecondCallFliesTheWaitingCardToItsLeft) {
  player.startComputerMatch({.own = "C A T S D O G", .calledCards = 1});
  const int first = player.state().board().calledCards().at(0).index;
  const Point centre = spriteAt(first);
  powers.describe(rules::Power::Call);
  phone.tap("btnBarPowerUse");
  phone.waitFor([&] { return player.state().board().calledCards().size() == 2; });
  phone.wait(50ms);
  const engine::Group sprite = view().findSprite(first)->group();
  EXPECT_LT(sprite.scale().x, 1) << "it turns edge-on on its way";
  EXPECT_GT(sprite.toContent({}).x, centre.x - 10);
  phone.wait(400ms);
  expectNear(spriteAt(first), centre - Point{10, 0}, "its place");
  EXPECT_EQ(sprite.scale().x, 1);
}

// The cards of a submitted word leave the board face down on the deck in the middle.
TEST_F(TableLook, ASubmittedWordIsLaidFaceDownOnTheDeck) {
  player.startComputerMatch({.own = "C A T S D O G", .opponent = "Q Q Q Q Q Q Q", .deck = "EEEEEE"});
  const int a = player.state().me().row[1][0].index;
  const int t = player.state().me().row[2][0].index;
  player.drag(own(2), 1);
  player.submit(1);
  waitUntilPlayed();
  ASSERT_TRUE(player.waitForTurn());
  EXPECT_EQ(view().findSprite(a), nullptr);
  EXPECT_EQ(view().findSprite(t), nullptr);

  const Point deck = view().slotLayer().toContent(view().geometry().stack());
  const auto onDeck = std::ranges::count_if(phone.sight().named(kBack), [&](const engine::Object& back) {
    const Point centre = back.bounds().centre();
    return std::abs(centre.x - deck.x) < 0.5F && std::abs(centre.y - deck.y) < 0.5F;
  });
  // The stack's own top card, and the two of the word.
  EXPECT_EQ(onDeck, 3);
}

// The end-turn caption parts 5 above and 3.5 below the captions' line, the save-word caption 4 and 4.5.
TEST_F(TableLook, TheEndTurnAndSaveWordCaptionsPartAroundTheirLine) {
  player.startComputerMatch({.own = "C A T S D O G"});
  const auto lineY = [&](std::string_view words) {
    const std::vector<engine::Object> shown = phone.sight().named(words);
    EXPECT_EQ(shown.size(), 1U) << words;
    return shown.empty() ? 0.F : shown.front().bounds().centre().y;
  };
  const auto buttonY = [&](std::string_view id) { return phone.find(id).toContent({}).y; };
  const float line = 0.16F * data::TABLE::BTNSAVEWORD.H;

  const float endTurn = buttonY("btnEndTurn");
  EXPECT_NEAR(lineY(t.TEXT.BTNBOTTOM[0][0].text), endTurn + line - 5, 0.5F);
  EXPECT_NEAR(lineY(t.TEXT.BTNBOTTOM[0][1].text), endTurn + line + 3.5F, 0.5F);
  EXPECT_NEAR(lineY(t.TEXT.BTNBOTTOM[1][0].text), buttonY("btnUndo") + line, 0.5F);

  player.drag(own(2), 1);
  EXPECT_NEAR(lineY(t.TEXT.BTNSAVEWORD[0].text), endTurn + line - 4, 0.5F);
  EXPECT_NEAR(lineY(t.TEXT.BTNSAVEWORD[1].text), endTurn + line + 4.5F, 0.5F);
}

}  // namespace
}  // namespace quillori::test
