/*
 * Opens the mixer on a named SDL driver and checks the channel numbers that play returns: a
 * positive one for a sound that plays, 0 for a missing file or without a device.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/Audio.hpp"
#include "engine/Files.hpp"

namespace quillori::engine {
namespace {

constexpr const char* kMusic = "images/17sound/Quillori.mp3";
constexpr const char* kSound = "images/17sound/sfx_PressButt.mp3";

/// Opens the mixer on SDL's sound driver of this name.
std::unique_ptr<Audio> audioOn(const char* driver) {
  // Set only while the mixer opens, so that the choice does not carry over to later tests.
  setenv("SDL_AUDIODRIVER", driver, 1);
  auto audio = makeAudio(installedResources(), 22050);
  unsetenv("SDL_AUDIODRIVER");
  return audio;
}

TEST(AudioTest, PlaysMp3OnTheChannelAskedForOrOnAFreeOneButTheMusics) {
  const auto audio = audioOn("dummy");
  EXPECT_EQ(audio->play(kMusic, {.channel = 1, .repeats = -1, .fadeIn = 500ms}), 1);
  // The music holds channel 1, so both sounds have to land above it.
  const int first = audio->play(kSound, {});
  const int second = audio->play(kSound, {.repeats = 2});
  EXPECT_GT(first, 1);
  EXPECT_GT(second, 1);
  EXPECT_NE(first, second);
  EXPECT_EQ(audio->play("images/17sound/none.mp3", {}), 0);
}

TEST(AudioTest, WithoutASoundDeviceEverythingIsSilentlyIgnored) {
  const auto audio = audioOn("no-such-driver");
  EXPECT_EQ(audio->play(kMusic, {.channel = 1}), 0);
  EXPECT_EQ(audio->play(kSound, {}), 0);
}

}  // namespace
}  // namespace quillori::engine
