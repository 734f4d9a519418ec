/*
 * Drives buttons, switches and a progress bar with simulated touches and checks what they report
 * and show. The fixture's buttons record each touch phase except moves and count releases, so a
 * test can tell a completed press from a cancelled one. Pictures are small files told apart by
 * name, which is how a test recognises the state on display.
 */
#include <gmock/gmock.h>

#include "engine/widgets/Button.hpp"
#include "engine/widgets/ProgressView.hpp"
#include "engine/widgets/Switch.hpp"
#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using enum Phase;
using testing::ElementsAre;

class ButtonTest : public testing::Test {
 protected:
  // Writes a 2 by 2 placeholder into the engine's temporary area and returns its path.
  std::string picture(const char* name) {
    const auto file = driver.engine().areas().temporary / name;
    Bitmap::blank(2, 2).save(file);
    return file;
  }

  Button addButton(ButtonOptions options = {}) {
    // Size and callbacks are overwritten here, so a test's own values for them have no effect.
    options.size = {80, 40};
    options.onTouch = [this](const Touch& touch) {
      // Moves are left out because their number says nothing about how a touch ended.
      if (touch.phase != Moved) phases.push_back(touch.phase);
    };
    options.onRelease = [this] { ++releases; };
    return Button::create(stage, options, {.x = 100, .y = 100});
  }

  test::Driver driver;
  // Initialised from the driver, which therefore has to be declared first.
  Group stage = driver.engine().stage();
  std::vector<Phase> phases;
  int releases = 0;
};

TEST_F(ButtonTest, LooksPressedOnlyUnderTheFingerAndIsCancelledAwayFromIt) {
  const Button button = addButton({.picture = picture("up.png"), .pressedPicture = picture("down.png")});
  driver.press(button);
  EXPECT_TRUE(driver.sees("down.png"));
  // A button 40 high placed at y = 100 does not reach y = 300, so the finger has left it.
  driver.moveTo(Point{100, 300});
  EXPECT_TRUE(driver.sees("up.png"));
  driver.release();
  driver.tap(button);

  // The first touch ended away from the button and is cancelled; only the tap counts as a release.
  EXPECT_THAT(phases, ElementsAre(Began, Cancelled, Began, Ended));
  EXPECT_EQ(releases, 1);
  EXPECT_TRUE(driver.sees("up.png"));
}

TEST_F(ButtonTest, FinishesItsTouchWhenHiddenAndCovered) {
  const Button button = addButton();
  driver.press(button);
  button.setVisible(false);
  // The cover comes after the press. The release still reaches the button that the touch began on.
  stage.addRect({999, 999}, kBlack).blockTouches();
  driver.release();
  EXPECT_EQ(releases, 1);
}

TEST_F(ButtonTest, SwallowsTouchesWhileDisabled) {
  // Added before the button and so beneath it, to catch a touch that the disabled button lets
  // through.
  stage.addRect({999, 999}, kBlack).onTap([] { FAIL() << "the touch fell through"; });
  const Button button = addButton({.picture = picture("up.png"), .disabledPicture = picture("grey.png")});
  button.setEnabled(false);
  driver.press("grey.png");
  // Enabling the button in mid-touch does not give it that touch: neither phase is recorded.
  // Disabling it during the second touch cancels that one.
  button.setEnabled(true);
  driver.release();
  driver.press(button);
  button.setEnabled(false);
  driver.release();

  EXPECT_THAT(phases, ElementsAre(Began, Cancelled));
  EXPECT_EQ(releases, 0);
}

TEST_F(ButtonTest, RadioSwitchesExcludeOneAnotherWhileCheckBoxesToggle) {
  const std::string sheet = picture("sheet.png");
  std::vector<bool> presses;
  const auto add = [&](float x, bool radio) {
    return Switch::create(stage,
                          {.sheet = {sheet, {40, 20}, {20, 20}},
                           .radio = radio,
                           .onPress = [&](bool on) { presses.push_back(on); }},
                          {.x = x, .y = 50});
  };
  const Switch box = add(50, false), first = add(100, true), second = add(150, true);
  // The second radio switch is tapped twice and stays on, where a check box would have gone off.
  for (const Switch& pressed : {box, first, second, second}) {
    driver.tap(pressed);
  }
  EXPECT_THAT((std::vector{box.on(), first.on(), second.on()}), ElementsAre(true, false, true));

  driver.tap(box);
  first.setEnabled(false);
  driver.tap(first);
  // The four taps of the loop report true, and the box's second tap false. Being switched off by
  // another radio switch reports nothing, nor does a tap while disabled.
  EXPECT_THAT(presses, ElementsAre(true, true, true, true, false));
}

TEST_F(ButtonTest, ProgressFillsFromTheLeftAndStaysInRange) {
  const auto bar = ProgressView::create(stage, {.size = {200, 10}, .track = kBlack}, {.x = 100, .y = 50});
  bar.setProgress(0.5);
  const Bitmap screen = driver.capture();
  // The bar spans x from 0 to 200, so half full ends at 100: column 80 shows the white filling and
  // 120 the black track.
  EXPECT_EQ(screen.at(80, 50).r, 255);
  EXPECT_EQ(screen.at(120, 50).r, 0);
  bar.setProgress(7);
  EXPECT_EQ(bar.progress(), 1);
}

}  // namespace
}  // namespace quillori::engine
