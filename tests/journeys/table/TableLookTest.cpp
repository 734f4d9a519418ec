#include "TableJourney.hpp"
#include "data/layout/InGame.hpp"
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
  phone.wait(1s);
  EXPECT_EQ(ownRow(), "- A T S D O GC") << "undo waits for the slide";
  EXPECT_FALSE(phone.sees("btnHelpClose"));
  EXPECT_FALSE(phone.reads(t.TEXT.WORDNOTFOUND.text));

  phone.tap("btnTrigger");
  phone.wait(1s);
  phone.tap("btnEndTurn");
  phone.wait(400ms);
  EXPECT_TRUE(phone.reads(t.TEXT.WORDNOTFOUND.text));
  phone.tap("btnOKWordNotFound");
  phone.wait(400ms);
  phone.tap("btnUndo");
  phone.wait(400ms);

  // A word is saved at once, slide or not.
  player.drag(own(2), 1);
  ASSERT_EQ(ownRow(), "C AT - S D O G");
  phone.tap("btnTrigger");
  phone.tap("btnEndTurn");
  EXPECT_EQ(phone.alert(), nullptr);
  waitUntilPlayed();
  EXPECT_EQ(player.room().lastAction.value, "AT");
}

}  // namespace
}  // namespace quillori::test
