/*
 * Plays the whole tutorial by its hints in each look, taking pictures before each hint is followed
 * and of what passes without one.
 */
#include <fmt/core.h>

#include "Pupil.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using TutorialScreenshots = Journey;

TEST_F(TutorialScreenshots, EveryStep) {
  forEachLook([this] {
    Phone& phone = newPhone();
    Pupil pupil(phone);
    pupil.enterBy("bPlayfabTutorial");

    int step = 0;
    char hint = 'a';
    const auto shoot = [&] {
      // The exchange stores the new step and yields the old: two pictures at step 1 become 01a and
      // 01b, and step 2 starts at 02a.
      hint = std::exchange(step, pupil.step()) == pupil.step() ? hint + 1 : 'a';
      phone.screenshot(fmt::format("tutorial-{:02}{}", step, hint));
    };
    while (pupil.waitForHint()) {
      if (phone.sees("tutorText")) {
        EXPECT_LT(phone.find("tutorText").height(), 70) << "step " << pupil.step();
      } else if (!phone.sees("tutorFinger") && !phone.sees("EndGameBar")) {
        // The swiping hand may have ended its pass during waitForHint's closing pause.
        phone.waitFor("tutorFingerSWIPE");
      }
      shoot();
      const bool isLastTap = phone.sees("EndGameBar");
      pupil.followHint();
      // What passes by without a hint: an announcement of Vaku's move, or the summary.
      if (phone.sees("barInfoWordPointOppnt") || isLastTap) {
        phone.waitUntilStill(isLastTap ? "scorePlate" : "barInfoWordPointOppnt");
        shoot();
      }
    }
    // At kLastStep waitForHint returns false, so the loop leaves that step without a picture.
    shoot();
  });
}

}  // namespace
}  // namespace quillori::test
