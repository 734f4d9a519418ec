#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.hpp"

namespace quillori::engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kMusicChannel = 1;
constexpr std::string_view kMusic = "images/17sound/Quillori.mp3";

std::filesystem::path resources() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "../share/quillori";
}

/// The real mixer, on a sound device that plays into nothing.
std::unique_ptr<Audio> mixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return makeAudio(resources(), kFrequency);
}

std::vector<std::string> builtSounds() {
  std::vector<std::string> sounds;
  for (const auto& file : std::filesystem::directory_iterator(resources() / "images/17sound")) {
    sounds.push_back("images/17sound/" + file.path().filename().string());
  }
  return sounds;
}

TEST(Mixer, PlaysMusicAskedForBeforeAnyEffectIsLoaded) {
  const std::unique_ptr<Audio> audio = mixer();
  EXPECT_EQ(audio->play(kMusic, {.channel = kMusicChannel, .repeats = kForever, .fadeIn = 1ms}),
            kMusicChannel);
  // Pausing twice and resuming what never paused leave it playing.
  audio->pause(kMusicChannel);
  audio->pause(kMusicChannel);
  audio->resume(kMusicChannel);
  audio->resume(kMusicChannel);
  // Starting it again takes its own channel back.
  EXPECT_EQ(audio->play(kMusic, {.channel = kMusicChannel, .repeats = kForever}), kMusicChannel);
}

TEST(Mixer, DecodesEveryBuiltSoundAndKeepsTheMusicChannelFree) {
  const std::unique_ptr<Audio> audio = mixer();
  const std::vector<std::string> sounds = builtSounds();
  ASSERT_EQ(sounds.size(), 13U) << "the music and twelve effects";
  audio->play(kMusic, {.channel = kMusicChannel, .repeats = kForever});
  for (const std::string& sound : sounds) {
    if (sound == kMusic) continue;
    audio->preload(sound);
    const int channel = audio->play(sound, {});
    EXPECT_GT(channel, kMusicChannel) << sound;
    audio->stop(channel);
  }
}

TEST(Mixer, AMissingSoundPlaysNothingAndHarmsNothing) {
  const std::unique_ptr<Audio> audio = mixer();
  audio->preload("images/17sound/none.mp3");
  EXPECT_EQ(audio->play("images/17sound/none.mp3", {}), 0);
  EXPECT_EQ(audio->play("images/17sound/none.mp3", {.channel = kMusicChannel}), 0);
  audio->stop(0);
  EXPECT_GT(audio->play("images/17sound/sfx_PressButt.mp3", {}), kMusicChannel);
}

}  // namespace
}  // namespace quillori::engine
