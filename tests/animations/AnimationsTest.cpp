/*
 * Plays skeleton animations through the test driver and compares captured pictures, so that an
 * animation that stands still, or jerks where it starts over, fails.
 */
#include <cstdlib>
#include <string>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "data/layout/Ending.hpp"
#include "data/layout/Table.hpp"
#include "engine/Skeleton.hpp"
#include "support/Driver.hpp"

namespace quillori::test {
namespace {

int changedPixels(const engine::Bitmap& before, const engine::Bitmap& after) {
  constexpr int kNoticeable = 40;
  int changed = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i) {
    // The green channel alone is compared, and a difference of 40 or less does not count.
    if (std::abs(before.pixels[i].g - after.pixels[i].g) > kNoticeable) ++changed;
  }
  return changed;
}

/// The driver also fails the test over an attachment that has no picture.
void expectSmoothLoop(std::string_view file, std::string_view folder) {
  SCOPED_TRACE(file);
  Driver driver;
  const auto skeleton =
      engine::Skeleton::create(driver.engine().stage(), file, folder, {.x = 160, .y = 280, .scale = 0.5});
  // Steps add up: a picture is taken further on in the same run, not at that time from the start.
  const auto frameAfter = [&](engine::Duration elapsed) {
    skeleton.step(elapsed);
    return driver.capture();
  };
  const engine::Duration third = skeleton.duration() / 3;
  const auto first = frameAfter(1ms);
  const int movement = changedPixels(first, frameAfter(third));
  // With a duration of 3000 ms the pictures are taken at 1, 1001 and 2999 ms, so this compares the
  // two ends of the loop.
  const int jump = changedPixels(first, frameAfter(skeleton.duration() - third - 2ms));
  // A still animation has no jump either, so without this check it would look like a smooth loop.
  EXPECT_GT(movement, 100);
  EXPECT_LT(jump, movement / 5);
}

TEST(Animations, VakuMovesAndLoopsWithoutAJump) {
  for (const char* name : {"win", "lose", "draw", "thumb", "steal", "quillori"}) {
    expectSmoothLoop(fmt::format("{}anim_{}.json", data::ENDING::SKELETONDIR, name),
                     data::ENDING::SKELETONDIR);
  }
}

TEST(Animations, TheChargedCardsGlowMovesAndLoopsWithoutAJump) {
  expectSmoothLoop(data::TABLE::SUPERCHARGESKELETON, data::TABLE::SUPERCHARGEDIR);
}

}  // namespace
}  // namespace quillori::test
