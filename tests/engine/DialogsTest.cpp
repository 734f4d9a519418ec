/*
 * Drives alerts and the activity indicator as a player would, by touches, keys and button taps.
 * Listeners on the screen, on the back key and on the alerts write to one list of events, whose
 * order shows who received what. An alert's entry is its title followed by the index of the button
 * that closed it.
 */
#include <gmock/gmock.h>

#include "engine/Scope.hpp"
#include "engine/core/Core.hpp"
#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using testing::ElementsAre;

class DialogsTest : public testing::Test {
 protected:
  DialogsTest() {
    driver.engine()
        .stage()
        .addRect({2000, 2000}, kWhite, {.id = "screen"})
        .onTouch([this](const Touch& touch) {
          events.push_back(touch.phase == Phase::Cancelled ? "cancelled" : "touch");
        });
    driver.engine().onBackKey([this] { events.push_back("back"); });
  }

  Task show(const std::string& title, std::vector<std::string> buttons = {"OK"}) {
    // The title is copied into the listener, which runs long after this call. Buttons count from
    // 0, so "second2" is the third button of the second alert.
    return scope.alert({title, "A message.", std::move(buttons),
                        [=, this](int button) { events.push_back(title + std::to_string(button)); }});
  }

  test::Driver driver;
  Scope scope{driver.engine()};
  std::vector<std::string> events;
};

TEST_F(DialogsTest, AlertsAreModalAndWaitTheirTurn) {
  driver.press("screen");
  // The finger is still down when the alert appears, so the screen's touch is cancelled and the
  // later release goes unheard.
  show("first", {"No", "Yes"});
  show("second", {"One", "Two", "Three"});
  driver.release();
  driver.tap(Point{5, 5});
  // With two buttons Enter picks neither, so the first alert stays and the second goes on waiting.
  driver.key(Key::Enter);
  EXPECT_FALSE(driver.sees("second"));
  driver.tap("No");
  driver.answerAlert(2);
  driver.key(Key::Back);
  EXPECT_THAT(events, ElementsAre("touch", "cancelled", "first0", "second2", "back"));
}

TEST_F(DialogsTest, EnterTakesALoneButtonAndTheBackKeyTheCancelButton) {
  show("lone");
  driver.key(Key::Enter);
  show("alone");
  driver.key(Key::Back);
  // Without a cancelButton the back key takes the last button: 1 of two, 2 of three. The question
  // names button 0 instead.
  show("pair", {"Retry", "Cancel"});
  driver.key(Key::Enter);
  driver.key(Key::Back);
  show("trio", {"One", "Two", "Three"});
  driver.key(Key::Back);
  scope.alert({"question",
               "Remove?",
               {"No", "Yes"},
               [this](int button) { events.push_back("question" + std::to_string(button)); },
               /*cancelButton=*/0});
  driver.key(Key::Back);
  EXPECT_THAT(events, ElementsAre("lone0", "alone0", "pair1", "trio2", "question0"));
}

TEST_F(DialogsTest, CancelledAlertsGoUnanswered) {
  const Task first = show("first");
  const Task second = show("second");
  show("third");
  // The second is still waiting and the first is showing, so both kinds of cancelling are covered
  // before the third gets its turn.
  second.cancel();
  first.cancel();
  EXPECT_THAT(driver.texts(), ElementsAre("third", "A message.", "OK"));
  scope.close();
  EXPECT_TRUE(driver.texts().empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(DialogsTest, AListenerThatThrowsDoesNotHoldUpTheNextAlert) {
  scope.alert({.buttons = {"OK"}, .onClose = [](int) { throw std::runtime_error("broken"); }});
  show("next");
  driver.answerAlert();
  EXPECT_TRUE(driver.sees("next"));
  EXPECT_THAT(driver.takeErrors(), ElementsAre("broken"));
}

TEST_F(DialogsTest, TheActivityIndicatorBlocksAllButAlerts) {
  show("first");
  driver.engine().setActivityIndicator(true);
  driver.answerAlert();
  EXPECT_FALSE(driver.canReach("screen"));
  driver.engine().setActivityIndicator(false);
  EXPECT_TRUE(driver.canReach("screen"));
  // Neither the alert nor the indicator may leave scheduled work behind.
  EXPECT_EQ(driver.engine().core().scheduler.activeCount(), 0);
}

}  // namespace
}  // namespace quillori::engine
