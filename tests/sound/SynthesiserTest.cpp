/*
 * Renders a score with one late note, as a loop and as an effect, and checks the samples where a
 * click would be heard: at the start and the end.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "sound/Synthesiser.hpp"

namespace quillori::tools {
namespace {

/// One second, with a long note struck just before its end.
Score lateNote(bool loop) {
  // Struck at 0.9 of a 1 second score, the note with its decay of 2 is still loud at the end.
  const Line line{.instrument = {.partials = {{.decay = 2}}, .attack = 0.002},
                  .notes = {{.time = 0.9, .frequency = 223}}};
  return {.lines = {line}, .length = 1, .loop = loop, .reverb = 0.3, .peak = -6};
}

TEST(Synthesiser, ALoopRingsOnIntoItsBeginningWithoutAStep) {
  for (const Samples& channel : synthesise(lateNote(true))) {
    ASSERT_EQ(channel.size(), std::size_t{kSampleRate});
    EXPECT_GT(*std::max_element(channel.begin(), channel.begin() + kSampleRate / 100), 0.1F);
    // Carries the line through the last two samples one step further: 0.30 and 0.32 lead to 0.34.
    const float expected = 2 * channel.back() - channel[channel.size() - 2];
    EXPECT_NEAR(channel.front(), expected, 0.002F);
  }
}

TEST(Synthesiser, AnEffectEndsInSilenceAndPeaksAtItsLevel) {
  float loudest = 0;
  for (const Samples& channel : synthesise(lateNote(false))) {
    EXPECT_EQ(channel.front(), 0);
    EXPECT_EQ(channel.back(), 0);
    loudest = std::max({loudest, std::ranges::max(channel), -std::ranges::min(channel)});
  }
  // Turns amplitude into decibels: -6 is a peak of about 0.501.
  EXPECT_NEAR(20 * std::log10(loudest), -6, 0.01);
}

TEST(Synthesiser, RefusesASilentScore) {
  EXPECT_THROW(synthesise({.length = 1}), std::runtime_error);
}

}  // namespace
}  // namespace quillori::tools
