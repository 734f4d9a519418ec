/*
 * Steps the engine's clock by hand and checks when timers, transitions and frames fire, and in
 * which order. Callbacks add names to one list, so a test reads the order of events from it. Work
 * is started through scopes; closing one ends its timers, transitions, groups and alerts along
 * with those of its child scopes. The later tests cover a panel that lingers after closing and an
 * exception thrown by a timer.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "engine/Showing.hpp"
#include "engine/core/Core.hpp"
#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Clock : public testing::Test {
 protected:
  // The event name is captured by value, but the list belongs to the fixture, so the callback must
  // not outlive the test.
  std::function<void()> note(std::string event) {
    return [this, event] { events.push_back(event); };
  }

  test::Driver driver;
  Engine& engine = driver.engine();
  Scope scope{engine};
  Object box = engine.stage().addRect({10, 10}, kWhite);
  std::vector<std::string> events;
};

TEST_F(Clock, WhatFallsDueTogetherCompletesInTheOrderOfStartingWhateverTheStep) {
  for (const Duration step : {1ms, 7ms, 1000ms}) {
    // The list is shared by the three runs, so it is emptied for each.
    events.clear();
    scope.transition(box, {.x = 5, .time = 100ms, .delay = 200ms, .onComplete = note("delayed")});
    scope.every(150ms, note("repeating"), 2);
    // Started only at 100ms, so at 300ms it comes after the others due then, although it was
    // requested before the bare transition.
    scope.after(100ms, [this] { scope.after(200ms, note("chained")); });
    scope.transition({}, {.time = 300ms, .onComplete = note("bare")});
    scope.after(0ms, note("at once"));
    // Even a delay of zero waits for the next advance and does not run inside the call.
    EXPECT_THAT(events, IsEmpty());

    for (Duration passed = 0ms; passed < 1s; passed += step) {
      engine.advance(step);
    }
    // The events fall at 0, 150 and four times at 300ms. The last four keep their order of
    // starting, even when one step of 1000ms covers them all.
    EXPECT_THAT(events, ElementsAre("at once", "repeating", "delayed", "repeating", "bare", "chained"))
        << step.count();
  }
}

TEST_F(Clock, ATransitionStartsFromWhereTheObjectIsWhenItsDelayEnds) {
  scope.transition(box, {.x = 100, .time = 100ms});
  scope.transition(box, {.x = 0, .time = 200ms, .delay = 100ms, .easing = Easing::OutCubic});
  scope.transition(box, {.alpha = 0});

  engine.advance(200ms);
  // The second move starts from 100 at 100ms and is halfway through its 200ms. The easing has
  // covered 1 - 0.5 cubed = 0.875 of the way, which leaves 100 * 0.125 = 12.5.
  EXPECT_FLOAT_EQ(box.x(), 12.5);
  EXPECT_FLOAT_EQ(box.alpha(), 0.6f);
  engine.advance(300ms);
  EXPECT_EQ(box.x(), 0);
  EXPECT_EQ(box.alpha(), 0);
}

TEST_F(Clock, IterationsRepeatOrBounceAndAnEndlessOneEndsWithItsObject) {
  scope.transition(box, {.x = 10, .time = 100ms, .iterations = 2, .onComplete = note("repeated")});
  scope.transition(box, {.y = 10, .time = 100ms, .iterations = 2, .bounce = true});
  const Task endless = scope.transition(box, {.rotation = 360, .iterations = kForever});

  engine.advance(120ms);
  // The second iteration is 20ms old: x has started again from 0 and reached 2, while y is on its
  // way back from 10 and stands at 8.
  EXPECT_FLOAT_EQ(box.x(), 2);
  EXPECT_FLOAT_EQ(box.y(), 8);
  engine.advance(10s);
  // Repeating ends at the target, but bouncing twice is once there and once back, so y ends at 0.
  EXPECT_EQ(box.position(), (Point{10, 0}));
  EXPECT_THAT(events, ElementsAre("repeated"));
  EXPECT_TRUE(endless.active());

  // The endless transition would otherwise stay in the scheduler for good; with its object gone,
  // the next step drops it.
  box.remove();
  engine.advance(1ms);
  EXPECT_EQ(engine.core().scheduler.activeCount(), 0);
}

TEST_F(Clock, CancellingByHandleTagOrObjectSparesTheRest) {
  Scope child = scope.child();
  const Object other = engine.stage().addGroup();
  scope.after(10ms, note("handle")).cancel();
  child.transition(other, {.x = 1, .tag = "glow", .onComplete = note("tag")});
  child.transition(box, {.x = 1, .onComplete = note("object")});
  scope.transition(other, {.y = 1, .tag = "slide", .onComplete = note("kept")});
  // Cancelling on the parent reaches the child's transitions as well. Only the matching tag is
  // affected, so the other transition of the same object goes on.
  scope.cancel("glow");
  scope.cancel(box);

  engine.advance(1s);
  EXPECT_THAT(events, ElementsAre("kept"));
  EXPECT_EQ(other.position(), (Point{0, 1}));
}

TEST_F(Clock, FramesComeThirtyTimesASecondAndStopDuringASuspension) {
  int frames = 0;
  Duration total = 0ms;
  scope.onFrame([&](Duration elapsed) {
    ++frames;
    total += elapsed;
  });
  engine.advance(2s);
  engine.send(SystemEvent::Suspend);
  engine.advance(2s);
  // 2 seconds at 30 frames each give 60; the 2 seconds after the suspension add none.
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(total, 2s);
}

TEST_F(Clock, AClosedScopeStaysSilentAndCanBeUsedAgain) {
  Scope child = scope.child();
  const Group group = child.group(engine.stage());
  const auto guarded = scope.guard(note("guarded"));
  scope.after(10ms, [this] { scope.close(); });
  // Due at the same moment as the closing but started later, so the scope is already closed when
  // its turn comes.
  scope.after(10ms, note("timer"));
  child.transition(group, {.alpha = 0, .onComplete = note("transition")});
  child.alert({"Title", "Message", {"OK"}});
  scope.onClose(note("clean-up"));

  engine.advance(1s);
  // A guarded callback may still be called after the closing, but no longer runs what it wraps.
  guarded();
  EXPECT_FALSE(group);
  EXPECT_EQ(driver.alert(), nullptr);

  child.after(10ms, note("again"));
  engine.advance(1s);
  EXPECT_THAT(events, ElementsAre("clean-up", "again"));
}

struct Panel {
  Panel(Scope& scope, std::function<void()> onTap) : group(scope.group(scope.engine().stage())) {
    group.addRect({100, 100}, kWhite).onTap([this, onTap] {
      // The callback may close the panel that is being tapped. The counter below still belongs to
      // the panel, so the object has to survive its own closing until the tap returns.
      onTap();
      ++taps;
    });
  }

  Group group;
  int taps = 0;
};

TEST_F(Clock, AShowingThatLingersTakesNoTouchesAndRemovesOnlyItsOwnObjects) {
  Showing<Panel> showing(scope);
  const Group first = showing.open([&] { showing.close(100ms); }).group;
  driver.tap(Point{20, 20});
  // The showing is empty at once, while the group stays on display for its 100ms and no longer
  // receives touches.
  EXPECT_FALSE(showing);
  EXPECT_TRUE(first);
  EXPECT_EQ(engine.core().finger.targetAt({20, 20}), nullptr);

  const Group second = showing.open(note("second")).group;
  // The removal left over from the first closing runs now, with the second panel already open, and
  // must spare it.
  engine.advance(100ms);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);

  scope.close();
  EXPECT_FALSE(showing);
  EXPECT_FALSE(second);
}

TEST_F(Clock, AnExceptionGoesToTheErrorListenerAndTheClockRunsOn) {
  scope.after(10ms, [] { throw std::runtime_error("out of cards"); });
  // Due together with the throwing timer and behind it, so it shows that the exception did not end
  // the step.
  scope.after(10ms, note("next"));
  // Past both timers.
  driver.wait(20ms);
  EXPECT_THAT(driver.takeErrors(), ElementsAre(HasSubstr("out of cards")));
  EXPECT_THAT(events, ElementsAre("next"));
}

}  // namespace
}  // namespace quillori::engine
