/*
 * Runs the engine's sound through the real SDL mixer and checks the channels it hands out, what
 * SDL_mixer reports and, in one case, the very bytes that are played. Each test makes its own
 * Audio on the built resources. SDL takes its driver from the environment, so the variables have
 * to be set before makeAudio is called.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Audio.hpp"

namespace quillori::engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kMusicChannel = 1;
constexpr std::string_view kMusic = "images/17sound/Quillori.mp3";

// The path hangs on the test binary, not on the working directory: a binary in build/bin reads
// build/bin/../share/quillori. It needs Linux's /proc.
std::filesystem::path resources() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "../share/quillori";
}

/// The real mixer, on a sound device that plays into nothing.
std::unique_ptr<Audio> mixer() {
  // The 1 replaces a value that is already set, such as "disk" from the test of the repeat.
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
  // SDL_mixer counts paused music as playing, so both calls are needed to tell that it can be
  // heard.
  const auto isPlaying = [] { return Mix_PlayingMusic() == 1 && Mix_PausedMusic() == 0; };
  EXPECT_EQ(audio->play(kMusic, {.channel = kMusicChannel, .repeats = kForever, .fadeIn = 1ms}),
            kMusicChannel);
  EXPECT_TRUE(isPlaying());
  // Pausing twice and resuming what never paused leave it playing.
  audio->pause(kMusicChannel);
  audio->pause(kMusicChannel);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio->resume(kMusicChannel);
  audio->resume(kMusicChannel);
  EXPECT_TRUE(isPlaying());
  // Starting it again takes its own channel back.
  EXPECT_EQ(audio->play(kMusic, {.channel = kMusicChannel, .repeats = kForever}), kMusicChannel);
  EXPECT_TRUE(isPlaying());
}

TEST(Mixer, DecodesEveryBuiltSoundAndKeepsTheMusicChannelFree) {
  const std::unique_ptr<Audio> audio = mixer();
  const std::vector<std::string> sounds = builtSounds();
  ASSERT_EQ(sounds.size(), 13U) << "the music and twelve effects";
  audio->play(kMusic, {.channel = kMusicChannel, .repeats = kForever});
  for (const std::string& sound : sounds) {
    // The music already holds its channel. The comparison works because builtSounds() puts the
    // same directory in front of each name as kMusic has.
    if (sound == kMusic) continue;
    audio->preload(sound);
    const int channel = audio->play(sound, {});
    // This rules out both 0, the answer when nothing plays, and 1, the music's channel.
    EXPECT_GT(channel, kMusicChannel) << sound;
    audio->stop(channel);
  }
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(Mixer, TheMusicRepeatsItsOwnSamplesWithoutAGap) {
  // This sound device writes what it plays to a file, as fast as it can.
  const auto played = std::filesystem::temp_directory_path() / ("music-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  std::unique_ptr<Audio> audio = makeAudio(resources(), kFrequency);
  // Mix_LoadWAV converts to the format of the open device, so this must follow makeAudio for the
  // bytes to be comparable with the file.
  const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> whole(
      Mix_LoadWAV((resources() / kMusic).c_str()), Mix_FreeChunk);
  ASSERT_TRUE(whole) << Mix_GetError();
  const std::string once(reinterpret_cast<const char*>(whole->abuf), whole->alen);
  ASSERT_EQ(audio->play(kMusic, {.channel = kMusicChannel, .repeats = kForever}), kMusicChannel);
  // Waits 300 times 100 ms, 30 seconds, at most. Three lengths hold two whole rounds even when up
  // to one length of other output comes before the music.
  for (int wait = 0; wait < 300 && std::filesystem::file_size(played) < 3 * once.size(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  audio.reset();
  const std::string output = contentsOf(played);
  std::filesystem::remove(played);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  // The device may write before the music starts, so its first 4096 bytes are looked up to find
  // where the comparison begins.
  const std::size_t start = output.find(once.substr(0, 4096));
  ASSERT_NE(start, std::string::npos) << "the music never played";
  ASSERT_GE(output.size(), start + 2 * once.size());
  EXPECT_TRUE(output.compare(start, 2 * once.size(), once + once) == 0)
      << "the second time does not follow the first sample for sample";
}

TEST(Mixer, AMissingSoundPlaysNothingAndHarmsNothing) {
  const std::unique_ptr<Audio> audio = mixer();
  audio->preload("images/17sound/none.mp3");
  EXPECT_EQ(audio->play("images/17sound/none.mp3", {}), 0);
  EXPECT_EQ(audio->play("images/17sound/none.mp3", {.channel = kMusicChannel}), 0);
  // 0 is what play() has just answered, so a caller may hand it back to stop() unchecked.
  audio->stop(0);
  EXPECT_GT(audio->play("images/17sound/sfx_PressButt.mp3", {}), kMusicChannel);
}

}  // namespace
}  // namespace quillori::engine
