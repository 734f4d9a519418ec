#include "app/HeaderBar.hpp"
#include "data/layout/Overlays.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/TablePanels.hpp"
#include "engine/core/Shapes.hpp"
#include "journeys/panels/Positions.hpp"
#include "journeys/table/TableJourney.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/panels/Announcements.hpp"
#include "match/panels/WordPanel.hpp"

namespace quillori::test {
namespace {

using rules::Action;
using testing::IsSupersetOf;

constexpr std::string_view kBar = "bar_infoword.png";

class AnnouncementJourney : public TableJourney {
 protected:
  /// As if the opponent's move had led to this room.
  void receive(const rules::Room& room) {
    player.startComputerMatch(RoomSketch{});
    player.table().rooms().showOpponentsTurn(room);
  }
  int theirTurns() const { return player.state().opponent().turnsTaken; }
};

TEST_F(AnnouncementJourney, AWordOfAHundredGetsThePlainPanel) {
  player.startComputerMatch(wordWorth(player, 100));
  phone.network().holdReply(kGate);
  player.submit(0);
  phone.waitFor(t.TEXT.SAVINGINFO.submitting);
  // A while of waiting, in which no spinner may come.
  phone.wait(1s);
  EXPECT_FALSE(phone.canReach("btnEndTurn"));
  // The words alone tell of the wait: the pull-down's spinner stays out of sight, as it does until a pull.
  for (std::size_t frame = 0; frame < data::PULLSPINNER.size(); ++frame) {
    EXPECT_FALSE(phone.sees(data::PULLSPINNER[frame].NAME())) << frame;
  }
  phone.network().release();

  phone.waitFor("100 points");
  EXPECT_FALSE(phone.sees(t.TEXT.SAVINGINFO.submitting));
  const engine::Object word = phone.find("WORD");
  EXPECT_FLOAT_EQ(word.y(), -0.3F * word.height()) << "a little above the panel's middle";
  EXPECT_FLOAT_EQ(phone.find("100 points").y() - word.y(), word.height()) << "one word line below";
  const int turns = theirTurns();
  phone.waitUntilGone("wordPanelGroup", 2s);
  EXPECT_EQ(phone.speaker().count("sfx_vakugreat"), 0);
  EXPECT_EQ(theirTurns(), turns) << "the computer waits for the panel";
  EXPECT_TRUE(player.waitForTurn());
}

TEST_F(AnnouncementJourney, ABiggerWordBringsVakuOnce) {
  player.startComputerMatch(wordWorth(player, 104));
  player.submit(0);
  phone.waitFor("104 points");
  phone.waitFor(t.TEXT.GREAT);
  EXPECT_TRUE(phone.sees("wordPanelVaku"));
  // Once he has settled, at 0.65 of the size the panel gives him.
  phone.wait(300ms);
  EXPECT_FLOAT_EQ(phone.find("wordPanelVaku").scale().x, 0.6F * 0.65F);
  EXPECT_FALSE(phone.sees("104 points"));
  EXPECT_TRUE(player.waitForTurn());
  EXPECT_EQ(phone.speaker().count("sfx_vakugreat"), 1);

  // No pile is worth 101, which is a prime.
  player.table().wordPanel().show("PRIME", 101, [] {});
  phone.waitFor("wordPanelVaku");
}

TEST_F(AnnouncementJourney, AMoveThatComesUnderTheWordPanelIsAnnouncedAfterIt) {
  player.startComputerMatch(wordWorth(player, 104));
  player.submit(0);
  phone.waitFor("104 points");
  player.table().rooms().showOpponentsTurn(afterTheirMove(player, {Action::Submit, "HEFT", 16}));
  phone.waitFor("HEFT");
  EXPECT_FALSE(phone.sees("wordPanelGroup"));
  EXPECT_EQ(phone.speaker().count("sfx_vakugreat"), 1);
  EXPECT_TRUE(player.waitForTurn());
}

TEST_F(AnnouncementJourney, TheThiefsBannerFollowsTheWordAndHoldsTheComputerBack) {
  player.startComputerMatch({.own = "S A T E D O G", .opponent = "PIN I R E N L U"});
  player.submit(player.spell("SPIN"));
  phone.waitFor("wordPanelGroup");
  phone.waitFor(t.TEXT.STEALFORPLAYER[1].text);
  EXPECT_FALSE(phone.sees("wordPanelGroup"));

  const int turns = theirTurns();
  phone.tap(engine::Point{20, 100});
  // Time enough for the tap to close the banner or for the computer to move, which neither may.
  phone.wait(10s);
  EXPECT_TRUE(phone.sees("vakuSteal")) << "a touch before Vaku has settled does nothing";
  EXPECT_FLOAT_EQ(phone.find("vakuSteal").scale().x, 0.7F * 0.65F);
  EXPECT_FLOAT_EQ(phone.find("butt_close1.png").y() - phone.find("vakuSteal").y(),
                  0.52F * phone.find(kBar).height())
      << "the close button stands on the bar's upper edge";
  EXPECT_TRUE(phone.speaker().playing("sfx_vakulaugh"));
  EXPECT_EQ(theirTurns(), turns);

  // The back key closes the banner, as its close button does, and leaves the match alone.
  phone.key(engine::Key::Back);
  phone.waitUntilGone(kBar, 350ms);
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_FALSE(phone.speaker().playing("sfx_vakulaugh"));
  EXPECT_TRUE(player.waitForTurn());
  EXPECT_EQ(theirTurns(), turns + 1);
}

TEST_F(AnnouncementJourney, TheRobbedPlayerLearnsOfTheStealAndThenOfTheWord) {
  const rules::Room room = afterTheirSteal(player);
  receive(room);
  // Until Vaku has settled and the banner lets go of the table's buttons, as a touch before that does
  // nothing.
  phone.waitFor("vakuSteal");
  waitForTableButtons();
  EXPECT_THAT(phone.texts(),
              IsSupersetOf({"Oh no! " + room.players[1].displayName + " stole", std::string("CAT")}));
  phone.tap("vakuSteal");
  phone.waitFor("12 points");
  phone.tap(engine::Point{20, 100});
  // The word's panel shows for its whole time, whatever the tap, and then gives the table back.
  phone.wait(1900ms);
  EXPECT_TRUE(phone.sees("CATS")) << "this one cannot be cut short";
  phone.wait(450ms);
  EXPECT_TRUE(player.canMove());
}

TEST_F(AnnouncementJourney, TheGreatPanelAndTheStealBannerStayAboveTheBottomBarOnEveryScreen) {
  for (const std::string_view device : {"android", "android-short", "ipad"}) {
    Phone& robbed = guest(std::string("Bo ") + std::string(device), {.device = std::string(device)});
    TablePlayer table{robbed, robbed.app};
    const auto expectAboveTheBar = [&](std::string_view panel) {
      const float barTop = robbed.find(data::TABLE::BARBOTTOM.NAME()).bounds().top;
      EXPECT_LE(robbed.find(panel).bounds().bottom, barTop + 0.5F) << device << " " << panel;
    };
    table.startComputerMatch(RoomSketch{});
    table.table().wordPanel().show("PRIME", 101, [] {});
    robbed.waitFor(t.TEXT.GREAT);
    expectAboveTheBar(data::TABLE::BARENDTURN.NAME());
    robbed.waitUntilGone("wordPanelGroup", 5s);

    table.table().rooms().showOpponentsTurn(afterTheirSteal(table));
    robbed.waitFor("vakuSteal");
    // The banner has come to rest once Vaku has settled and it lets go of the table's buttons.
    test::waitForTableButtons(robbed, table);
    expectAboveTheBar(kBar);
    const engine::Box screen = robbed.app.engine.device().screenBox();
    EXPECT_LE(robbed.find("butt_close1.png").bounds().right, screen.right)
        << device << ": the close button shows";
  }
}

TEST_F(AnnouncementJourney, AMatchThatEndsShowsItsBigWordThenTheResultAndNoSteal) {
  rules::Room room = lastTurn(player, 150, 20);
  room.completed = true;
  room.players[0].hasFinished = room.players[1].hasFinished = true;
  room.lastAction = {Action::Submit, "WORD", 104};
  room.stolenWord.word = "CAT";
  room.players[0].announcements.steal = room.players[0].announcements.bigWord = 1;
  receive(room);
  phone.waitFor("104 points");
  phone.waitFor(t.TEXT.BANNERRIBBON[0].text, 20s);
  EXPECT_FALSE(phone.sees("wordPanelGroup"));
  EXPECT_EQ(phone.speaker().count("sfx_vakulaugh"), 0) << "the result tells the rest";
  EXPECT_EQ(phone.speaker().count("sfx_vakugreat"), 1);
}

TEST_F(AnnouncementJourney, EachActionHasItsWords) {
  const struct {
    rules::LastAction action;
    std::optional<int> finishedWith;
    std::string_view words;
  } kCases[] = {
      {{Action::Pass}, {}, "passed the turn"},       {{Action::Save, "HEFT", 16}, {}, " saved the word"},
      {{Action::Swap, "", 1}, {}, "swapped 1 card"}, {{Action::SuperSwap, "", 3}, {}, "3 cards"},
      {{Action::Finish}, 1, "with 1 point"},         {{Action::Submit, "HEFT", 16}, 40, "with 40 points"},
  };
  for (const auto& [action, finishedWith, words] : kCases) {
    rules::Room room = afterTheirMove(player, action);
    room.players[1].hasFinished = finishedWith.has_value();
    room.players[1].score = finishedWith.value_or(0);
    receive(room);
    phone.waitFor([&] {
      return std::ranges::any_of(phone.texts(),
                                 [&](const std::string& text) { return text.ends_with(words); });
    });
    EXPECT_THAT(phone.texts(), testing::Contains(testing::EndsWith(std::string(words))));
    // The lines are in the default bold size.
    for (const std::string& text : phone.texts()) {
      const bool isWord = !action.word.empty() && text == action.word;
      if (!text.ends_with(words) && !isWord) continue;
      for (const engine::Object& line : phone.sight().named(text)) {
        EXPECT_EQ(dynamic_cast<const engine::TextNode&>(*line.node()).style().size,
                  data::kDefaultBoldFont.SIZE)
            << text;
      }
    }
  }

  // A finish is only told of by the finished opponent's score.
  receive(afterTheirMove(player, {Action::Finish}));
  phone.waitFor(kBar);
  EXPECT_TRUE(phone.sees(kBar));
  EXPECT_FALSE(phone.reads(t.TEXT.LASTACTION.passed));
}

TEST_F(AnnouncementJourney, TheWaitingBarStaysUntilATouchOrANewRoom) {
  player.startComputerMatch(RoomSketch{});
  match::Announcements& announcements = player.table().announcements();
  int closings = 0;
  announcements.showWaiting([&] { ++closings; });
  // Long past the reading time of any other bar: this one stays.
  phone.wait(20s);
  EXPECT_TRUE(player.table().gates.headerButtons.isOpen());
  phone.tap(kBar);
  phone.waitUntilGone(kBar);
  EXPECT_EQ(closings, 1);

  announcements.showWaiting([&] { ++closings; });
  // Dismissed while it still grows.
  phone.wait(100ms);
  announcements.dismiss();
  phone.waitUntilGone(kBar);
  EXPECT_EQ(closings, 1);
  // Its shade stays for whatever the room brings next, and a touch clears it.
  phone.wait(1s);
  EXPECT_FALSE(player.canMove());
  phone.tap("barInfoWordPointOppnt");
  phone.waitForAnswers();
  EXPECT_TRUE(player.canMove());
  EXPECT_EQ(closings, 1);
}

TEST_F(AnnouncementJourney, TheRoomThatEndsTheWaitShowsItsWordUnderTheSameShade) {
  player.startComputerMatch(RoomSketch{});
  player.table().announcements().showWaiting([] {});
  // The room comes once the bar has grown, and while it still holds the table.
  phone.wait(1s);
  // A corner of the table that no panel covers.
  const engine::Box screen = phone.app.engine.device().screenBox();
  const int x = 20;
  const int y = static_cast<int>(phone.app.headerBar->bottom() - screen.top) + 20;
  const auto shadeAt = [&] { return static_cast<int>(phone.capture().at(x, y).g); };
  const int waiting = shadeAt();

  rules::Room room = afterTheirMove(player, {Action::Submit, "HEFT", 104});
  room.players[0].announcements.bigWord = 1;
  player.table().rooms().showOpponentsTurn(room);
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_NEAR(shadeAt(), waiting, 1) << "frame " << frame;
    phone.wait(50ms);
  }
  EXPECT_TRUE(phone.sees("wordPanelGroup"));
  EXPECT_FALSE(phone.sees(kBar));
}

}  // namespace
}  // namespace quillori::test
