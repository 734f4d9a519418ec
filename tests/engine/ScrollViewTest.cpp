/*
 * Plays touches and wheel turns through the test driver and checks where a ScrollView's content
 * ends up, which touches its rows still get and which limits it reports. Offsets run from 0 at the
 * start down to 300 - 1000 = -700 at the end. The rows cover the left half only, so a touch in the
 * right half adds nothing to rowPhases.
 */
#include <gmock/gmock.h>

#include "engine/core/Core.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using enum Phase;
using testing::ElementsAre;
using testing::IsEmpty;

/// A view 300 high on ten rows of 100, which leave its right half empty.
class ScrollViewTest : public testing::Test {
 protected:
  ScrollViewTest() {
    for (int row = 0; row < 10; ++row) {
      const std::string id = "row" + std::to_string(row);
      view.content()
          .addRect({150, 100}, kWhite, {.y = row * 100.f, .anchor = kTopLeft, .id = id})
          .onTouch([this](const Touch& touch) {
            // Moved is left out, so the recorded phases don't depend on how many steps a drag
            // takes.
            if (touch.phase != Moved) rowPhases.push_back(touch.phase);
          });
    }
  }

  // The order matters: the view is built last, on the driver's stage, and goes first, while the
  // lists that its callbacks fill still exist.
  test::Driver driver;
  std::vector<Phase> rowPhases;
  std::vector<Limit> limits;
  ScrollView view =
      ScrollView::create(driver.engine().stage(),
                         {.size = {300, 300}, .onLimit = [this](Limit limit) { limits.push_back(limit); }});
};

TEST_F(ScrollViewTest, TakesOverATouchThatHasMovedTenUnitsAlongItsAxis) {
  // 70 units across but only 9 along the axis, so the row keeps the touch to its end.
  driver.drag(Point{50, 250}, Point{120, 241});
  EXPECT_THAT(rowPhases, ElementsAre(Began, Ended));
  EXPECT_EQ(view.offset(), 0);

  // 150 units up, of which the first ten go into taking over: -140.
  driver.drag(Point{50, 250}, Point{50, 100});
  driver.waitUntilNothingMoves();
  EXPECT_THAT(rowPhases, ElementsAre(Began, Ended, Began, Cancelled));
  EXPECT_FLOAT_EQ(view.offset(), -140);
}

TEST_F(ScrollViewTest, LeavesTouchesAloneWhileLocked) {
  view.setLocked(true);
  driver.drag("row1", "row0");
  driver.drag(Point{250, 250}, Point{250, 50});
  driver.wheel("row1", {0, -50});
  // Time for any of them to move the content, which none may.
  driver.wait(1s);
  EXPECT_THAT(rowPhases, ElementsAre(Began, Ended));
  EXPECT_EQ(view.offset(), 0);
}

TEST_F(ScrollViewTest, ResistsAPullAndSpringsBack) {
  driver.press(Point{250, 50});
  driver.moveTo(Point{250, 200});
  // The finger has pulled 150 units past the start, and the content follows only part of the way.
  EXPECT_GT(view.offset(), 40);
  EXPECT_LT(view.offset(), 100);
  driver.release();
  driver.waitUntilNothingMoves();
  EXPECT_EQ(view.offset(), 0);
  EXPECT_THAT(limits, ElementsAre(Limit::Start));
}

TEST_F(ScrollViewTest, GlidesIntoItsLimitAndThenRests) {
  driver.fling(Point{250, 280}, {0, -200});
  // The glide overshoots the end before it settles there, so this offset is passed for a moment
  // only.
  driver.waitFor([&] { return view.offset() < -700; });
  // Once all is over, the scroll bar's fade as well.
  driver.waitFor([&] { return driver.engine().core().scheduler.activeCount() == 0; });
  EXPECT_EQ(view.offset(), -700);
  EXPECT_THAT(limits, ElementsAre(Limit::End));
  EXPECT_EQ(driver.engine().core().scheduler.activeCount(), 0);
}

TEST_F(ScrollViewTest, ATouchCatchesGlidingContentAndPressesNothing) {
  driver.fling(Point{250, 280}, {0, -80});
  // Caught in the middle of its glide.
  driver.wait(200ms);
  const float caught = view.offset();
  driver.tap(Point{50, 150});
  // Time for the glide to go on, or for the row to take the tap, neither of which may happen.
  driver.wait(1s);
  EXPECT_LT(caught, -150);
  EXPECT_FLOAT_EQ(view.offset(), caught);
  EXPECT_THAT(rowPhases, IsEmpty());
}

TEST_F(ScrollViewTest, NestedViewsShareTheFingerByItsFirstDirection) {
  // The strip lies at 200 to 300 in the content, under the finger at 250.
  const auto strip =
      ScrollView::create(view.content(), {.size = {300, 100}, .axis = Axis::Horizontal}, {.y = 200});
  strip.setScrollLength(900);
  driver.press(Point{250, 250});
  driver.moveTo(Point{150, 250});
  // The strip already has the finger, so 150 units upwards move neither view.
  driver.moveTo(Point{150, 100}, 1s);
  driver.release();
  EXPECT_EQ(strip.offset(), -100);
  EXPECT_EQ(view.offset(), 0);

  // A new touch is free to choose again: 110 units up, less ten, scroll the outer view by 100.
  driver.drag(Point{250, 250}, Point{250, 140});
  EXPECT_EQ(strip.offset(), -100);
  EXPECT_FLOAT_EQ(view.offset(), -100);
}

TEST_F(ScrollViewTest, WheelTurnsAddUpAndStopAtTheLimit) {
  driver.wheel(Point{50, 50}, {0, -60});
  // Sent before the first turn has played out, and the two must still make -120.
  driver.wheel(Point{50, 50}, {0, -60});
  driver.waitUntilNothingMoves();
  EXPECT_EQ(view.offset(), -120);
  driver.wheel(Point{250, 50}, {0, 500});
  driver.waitUntilNothingMoves();
  EXPECT_EQ(view.offset(), 0);
  EXPECT_THAT(limits, ElementsAre(Limit::Start));
}

TEST_F(ScrollViewTest, ScrollsInTimeAndFollowsShorterContent) {
  bool arrived = false;
  view.scrollTo(Limit::End, 300ms, [&] { arrived = true; });
  driver.wait(299ms);
  EXPECT_FALSE(arrived);
  driver.wait(1ms);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(view.offset(), -700);
  // 400 units in a view of 300 leave a range of 100, and the offset is pulled back to it at once.
  view.setScrollLength(400);
  EXPECT_EQ(view.offset(), -100);
}

TEST_F(ScrollViewTest, HidesRowsFromTheFingerUntilTheyAreScrolledTo) {
  // Row 3 lies at this height, but below the lower edge of the view.
  driver.tap(Point{50, 350});
  EXPECT_THAT(rowPhases, IsEmpty());
  // Finding a row by its id scrolls it into view first; row 9 ends at 1000, which takes the whole
  // -700.
  driver.tap("row9");
  EXPECT_THAT(rowPhases, ElementsAre(Began, Ended));
  EXPECT_EQ(view.offset(), -700);
}

}  // namespace
}  // namespace quillori::engine
