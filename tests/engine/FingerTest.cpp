/*
 * Sends touches to the engine and checks which object hears them. The fixture's listeners write
 * the object's id and the phase to one list, and hit sends a beginning and an end to ask who is on
 * top at a point. Squares share one place, so the stacking order, visibility and focus decide
 * between them.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using testing::ElementsAre;

class Touches : public testing::Test {
 protected:
  void listen(const Object& object) {
    object.onTouch([this](const Touch& touch) {
      // The phase is used as an index, so the words must stand in the order of the enum's values.
      constexpr std::array kPhases{"began", "moved", "ended", "cancelled"};
      // A touch may lack a position, as when endTouch ends it.
      events.push_back(fmt::format("{} {}{}", touch.id, kPhases[static_cast<int>(touch.phase)],
                                   touch.position ? "" : " nowhere"));
    });
  }

  Object square(const Group& parent, std::string_view id) {
    const Object object = parent.addRect({40, 40}, kWhite, {.x = 100, .y = 100, .id = id});
    listen(object);
    return object;
  }

  /// Who hears of a touch there.
  std::string hit(Point point = {100, 100}) {
    // Forgets earlier events, so the first entry belongs to this touch. Its first word is the id,
    // and an empty string means that nobody heard.
    events.clear();
    engine.touch(Phase::Began, point);
    engine.touch(Phase::Ended, point);
    return events.empty() ? "" : events[0].substr(0, events[0].find(' '));
  }

  test::Driver driver;
  Engine& engine = driver.engine();
  Group stage = engine.stage();
  std::vector<std::string> events;
};

TEST_F(Touches, TheTopmostVisibleObjectWithAListenerWins) {
  const Object below = square(stage, "below");
  const Group group = stage.addGroup();
  const Object above = square(group, "above");
  // Lies on top but has no listener, so touches pass through it.
  stage.addRect({400, 400}, kBlack);
  EXPECT_EQ(hit(), "above");

  // Almost invisible still counts; only an alpha of 0 takes the object out of reach.
  above.setAlpha(0.005);
  EXPECT_EQ(hit(), "above");
  above.setAlpha(0);
  EXPECT_EQ(hit(), "below");
  above.setAlpha(1);
  group.setVisible(false);
  EXPECT_EQ(hit(), "below");
  group.setVisible(true);
  group.toBack();
  below.setId("renamed");
  EXPECT_EQ(hit(), "renamed");
}

TEST_F(Touches, AGroupHearsWhatLandsOnItsContentsAsTheyAreTurnedScaledAndClipped) {
  const Group group = stage.addGroup({.x = 100, .y = 100, .rotation = 90, .id = "group"});
  // The bar reaches from 0 to 30 along the group's x axis. Doubled, mirrored and turned by 90
  // degrees, it runs up the screen from y = 100 to 40 and is 10 wide. So (100, 45) is on it, (100,
  // 110) past its foot and (110, 80) beside it.
  group.setScale(-2, 1);
  group.addRect({30, 10}, kWhite, {.anchor = kLeft});
  listen(group);

  EXPECT_EQ(hit({100, 45}), "group");
  EXPECT_EQ(hit({100, 110}), "");
  EXPECT_EQ(hit({110, 80}), "");
  EXPECT_NEAR(group.toLocal({100, 40}).x, 30, 1e-3);
  // The clip is in the group's own units: 20 along x leaves y from 100 to 60, which cuts off 45
  // and keeps 65.
  group.setClip({0, -5, 20, 5});
  EXPECT_EQ(hit({100, 45}), "");
  EXPECT_EQ(hit({100, 65}), "group");
}

TEST_F(Touches, WhatGotTheBeginningGetsTheEndThoughHiddenOrCovered) {
  const Object first = square(stage, "first");
  engine.touch(Phase::Began, {100, 100});
  first.setVisible(false);
  square(stage, "cover");
  // Outside the square, hidden and covered by now, yet the first still hears it, because the
  // beginning was its own.
  engine.touch(Phase::Moved, {300, 300});
  engine.touch(Phase::Ended, {100, 100});
  EXPECT_THAT(events, ElementsAre("first began", "first moved", "first ended"));
}

TEST_F(Touches, ATouchCanBeHandedOverOrEndedFromWithinAndEndsOnce) {
  const Object other = square(stage, "other");
  square(stage, "first");
  engine.touch(Phase::Began, {100, 100});
  // Handing the touch over cancels it for the first object. After endTouch the later move and end
  // reach nobody, so the other hears a single end.
  engine.setFocus(other);
  engine.touch(Phase::Moved, {101, 100});
  engine.endTouch();
  engine.touch(Phase::Moved, {102, 100});
  engine.touch(Phase::Ended, {102, 100});
  EXPECT_THAT(events, ElementsAre("first began", "first cancelled", "other moved", "other ended nowhere"));
}

TEST_F(Touches, AListenerMayRemoveItsOwnGroup) {
  square(stage, "below");
  const Group group = stage.addGroup();
  const Object top = square(group, "top");
  // The listener goes on using its captures after removing the group that holds its object, so it
  // must be kept until it returns. The long name makes the capture own memory that would be gone
  // otherwise.
  top.onTouch([this, group, top, name = std::string(100, 'x')](const Touch&) {
    group.remove();
    // A removed object ignores changes, so x is still 0 when it is written down.
    top.setX(5);
    EXPECT_FALSE(group.addText(name, {}));
    events.push_back("removed " + std::to_string(top.x()));
  });

  EXPECT_EQ(hit(), "removed");
  EXPECT_THAT(events, ElementsAre("removed 0.000000"));
  EXPECT_EQ(hit(), "below");
}

}  // namespace
}  // namespace quillori::engine
