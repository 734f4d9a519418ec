/*
 * Types, pastes and presses keys through the test driver and checks a TextField's text, its
 * reported phases and what is drawn. The fixture's fields all report into one list of phases, so
 * its order also shows how focus passes from one to another.
 */
#include <gmock/gmock.h>

#include "engine/core/Core.hpp"
#include "engine/widgets/TextField.hpp"
#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using testing::ElementsAre;

class TextFieldTest : public testing::Test {
 protected:
  TextField addField(TextFieldOptions options = {}, float y = 50) {
    // Size and callback are set here, over whatever the caller passed in options.
    options.size = {200, options.multiline ? 60.f : 30.f};
    options.onInput = [this](InputPhase phase, const std::string&) { phases.push_back(phase); };
    return TextField::create(driver.engine().stage(), options, {.x = 100, .y = y});
  }

  void press(std::initializer_list<Key> keys) {
    for (const Key key : keys) {
      driver.key(key);
    }
  }

  test::Driver driver;
  std::vector<InputPhase> phases;
};

TEST_F(TextFieldTest, EditsWholeCharactersAtTheCaret) {
  const TextField field = addField({.placeholder = "Name"});
  driver.tap("Name");
  driver.type("Såg€ö");
  // Left and Backspace remove the euro sign, Backspace at the very start does nothing, and Right
  // and Delete remove the å, which leaves "Sgö" with the caret after the S. Several of these
  // characters take more than one byte, and each must go as a whole.
  press({Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Right, Key::Delete});
  driver.type("ä");
  // Right and Delete have nothing to act on at the end.
  press({Key::End, Key::Right, Key::Delete});
  driver.type("!");
  EXPECT_EQ(field.text(), "Sägö!");
  EXPECT_FALSE(driver.sees("Name"));

  // A tap at the left edge puts the caret before the first character.
  driver.tap(Point{2, 50});
  driver.type(">");
  EXPECT_EQ(field.text(), ">Sägö!");
}

TEST_F(TextFieldTest, CleansAndLimitsWhatIsPasted) {
  const TextField field = addField({.maxLength = 6});
  field.focus();
  driver.engine().type("å\r\nb\x01\xFF\xC0\x80\xED\xA0\x80ödefg");
  // The line break becomes one space, the control character and the invalid UTF-8 vanish, and the
  // limit counts the six characters that remain, not their bytes.
  EXPECT_EQ(field.text(), "å böde");
}

TEST_F(TextFieldTest, NeverShowsASecret) {
  const TextField field = addField({.secure = true});
  driver.tap(field);
  driver.type("på1");
  EXPECT_EQ(field.text(), "på1");
  // Three characters in four bytes give three dots.
  EXPECT_THAT(driver.texts(), ElementsAre("•••"));
}

TEST_F(TextFieldTest, ReportsItsPhasesAndTabsPastHiddenFields) {
  const TextField first = addField();
  addField({}, 100).setVisible(false);
  const TextField last = addField({}, 150);
  // Text set by code reports no phase, or Editing would come first in the list below.
  first.setText("x");
  driver.tap(first);
  driver.type("a");
  // Left adds no phase, Enter submits but keeps the focus, and Tab ends this field and begins the
  // last one.
  press({Key::Left, Key::Enter, Key::Tab});

  using enum InputPhase;
  EXPECT_THAT(phases, ElementsAre(Began, Editing, Submitted, Ended, Began));
  EXPECT_TRUE(last.focused());
  // From the last field Tab goes round to the first.
  driver.key(Key::Tab);
  EXPECT_TRUE(first.focused());
}

TEST_F(TextFieldTest, KeepsTheEndOfALongTextInView) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog, and then it does so again, and again, and again";
  const TextField line = addField();
  line.setText(text);
  // The text is wider than the field, so its right end can only be here if its start has slid out
  // on the left.
  EXPECT_NEAR(driver.find(text).bounds().right, line.bounds().right, 10);

  const TextField box = addField({.multiline = true}, 200);
  box.setText(text);
  EXPECT_LT(driver.find(text).bounds().top, box.bounds().top);
  EXPECT_NEAR(driver.find(text).bounds().bottom, box.bounds().bottom, 10);
}

TEST_F(TextFieldTest, MovesBetweenTheLinesOfABox) {
  const TextField box = addField({.multiline = true});
  box.setText("111\n\n111\n11");
  box.focus();
  // The caret starts behind the last "11" and keeps its column, landing between the second and
  // third 1 above. From there the next Up finds an empty line and stops at its start.
  driver.key(Key::Up);
  driver.type("a");
  driver.key(Key::Up);
  driver.type("b");
  EXPECT_EQ(box.text(), "111\nb\n11a1\n11");
}

TEST_F(TextFieldTest, TheCaretBlinksAndStaysOnWhenLeftAlone) {
  const auto caretShows = [&] { return driver.capture(2).at(16, 100).r < 128; };
  addField().focus();
  EXPECT_TRUE(caretShows());
  driver.wait(600ms);
  EXPECT_FALSE(caretShows());
  driver.wait(15s);
  EXPECT_TRUE(caretShows());
  // Nothing stays scheduled once the blinking has stopped.
  EXPECT_EQ(driver.engine().core().scheduler.activeCount(), 0);
}

}  // namespace
}  // namespace quillori::engine
