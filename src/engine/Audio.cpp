/*
 * Plays effects and music through SDL_mixer, or stays silent when the mixer cannot be set up.
 * Channel 1 is routed to the mixer's single music stream and the other channels to its effect
 * channels. Loaded sounds are kept by name until the mixer is destroyed, so a repeated effect
 * costs no second load.
 */
#include "engine/Audio.hpp"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/draw/Sdl.hpp"

namespace quillori::engine {
namespace {

constexpr int kChannels = 32;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 512;
constexpr int kMusicChannel = 1;

class Silence final : public Audio {
 public:
  void preload(std::string_view) override {}
  int play(std::string_view, const Playback&) override { return 0; }
  void pause(int) override {}
  void resume(int) override {}
  void stop(int) override {}
};

/// The mixer counts channels from 0 and has -1 for "all" or "any", so its numbers are ours less one. Effects
/// are decoded whole; what plays on the music channel is read from its file as it plays, since the mixer's
/// music loops within one buffer, without a gap, and keeps just a few frames decoded.
class Mixer final : public Audio {
 public:
  Mixer(std::filesystem::path resources, int frequency) : resources_(std::move(resources)) {
    if (Mix_OpenAudioDevice(frequency, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples, nullptr, 0) != 0) {
      throwSdlError("Cannot open the sound device");
    }
    Mix_AllocateChannels(kChannels);
    // Keeps mixer channel 0, our 1, out of the free choice that -1 makes. An effect that landed
    // there would be answered as 1, the number of the music.
    Mix_ReserveChannels(1);
  }

  // Music and chunks must be freed before the device closes. Left to the members' own destructors,
  // they would be freed only after this body, with the mixer already gone.
  ~Mixer() override {
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
  }

  void preload(std::string_view sound) override { chunk(sound); }

  int play(std::string_view sound, const Playback& playback) override {
    if (playback.channel == kMusicChannel) return playMusic(sound, playback);
    Mix_Chunk* samples = chunk(sound);
    if (!samples || !exists(playback.channel)) return 0;
    const int channel = playback.channel - 1;
    const int fadeIn = static_cast<int>(playback.fadeIn.count());
    // Repeats pass unchanged, since the mixer too counts an effect's loops after the first time. A
    // failure needs no case of its own: the mixer answers -1, and 1 + -1 is the 0 that means not
    // played.
    return 1 + (fadeIn > 0 ? Mix_FadeInChannel(channel, samples, playback.repeats, fadeIn)
                           : Mix_PlayChannel(channel, samples, playback.repeats));
  }

  void pause(int channel) override {
    if (isMusic(channel)) Mix_PauseMusic();
    if (exists(channel)) Mix_Pause(channel - 1);
  }

  void resume(int channel) override {
    if (isMusic(channel)) Mix_ResumeMusic();
    if (exists(channel)) Mix_Resume(channel - 1);
  }

  void stop(int channel) override {
    if (isMusic(channel)) Mix_HaltMusic();
    if (exists(channel)) Mix_HaltChannel(channel - 1);
  }

  void setSuspended(bool suspended) override {
    // What an earlier suspension held is released first, also when suspending again, so nothing is
    // listed twice. It is then found playing and held anew.
    for (const int channel : std::exchange(held_, {})) {
      Mix_Resume(channel);
    }
    if (std::exchange(isMusicHeld_, false)) Mix_ResumeMusic();
    if (suspended && Mix_PlayingMusic() && !Mix_PausedMusic()) {
      Mix_PauseMusic();
      isMusicHeld_ = true;
    }
    for (int channel = 0; suspended && channel < kChannels; ++channel) {
      // The mixer counts a paused channel as playing. Without the second test, a sound that the
      // application had paused itself would be held, and would start on resuming.
      if (!Mix_Playing(channel) || Mix_Paused(channel)) continue;
      Mix_Pause(channel);
      held_.push_back(channel);
    }
  }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };

  struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };

  // Both tests accept 0, so stop(0) halts the music and then mixer channel -1, which is all
  // effects. Numbers run up to 32 inclusive.
  static bool exists(int channel) { return channel >= 0 && channel <= kChannels; }
  static bool isMusic(int channel) { return channel == 0 || channel == kMusicChannel; }

  int playMusic(std::string_view sound, const Playback& playback) {
    // Playing the same name again reuses the open music. A name that failed to load is remembered
    // too, and is not tried again until another has been asked for.
    if (sound != musicName_) {
      Mix_HaltMusic();
      music_.reset(Mix_LoadMUS((resources_ / sound).c_str()));
      musicName_ = sound;
    }
    if (!music_) return 0;
    // The mixer counts the times the music plays, and 0 as once.
    const int times = playback.repeats < 0 ? -1 : playback.repeats + 1;
    const int fadeIn = static_cast<int>(playback.fadeIn.count());
    // Both calls answer 0 for success and -1 for failure.
    const int failed =
        fadeIn > 0 ? Mix_FadeInMusic(music_.get(), times, fadeIn) : Mix_PlayMusic(music_.get(), times);
    return failed ? 0 : kMusicChannel;
  }

  /// Null for a sound that cannot be loaded, which is tried only once.
  Mix_Chunk* chunk(std::string_view sound) {
    const auto [entry, isNew] = chunks_.try_emplace(std::string(sound));
    if (isNew) entry->second.reset(Mix_LoadWAV((resources_ / sound).c_str()));
    return entry->second.get();
  }

  // Declared first, so it is set up before the constructor opens the device and torn down after
  // everything else.
  SdlSubsystem subsystem_{SDL_INIT_AUDIO};
  std::filesystem::path resources_;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  // Mixer numbers, from 0, not the interface's.
  std::vector<int> held_;
  std::string musicName_;
  std::unique_ptr<Mix_Music, MusicDeleter> music_;
  bool isMusicHeld_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeAudio(const std::filesystem::path& resources, int frequency) {
  try {
    return std::make_unique<Mixer>(resources, frequency);
  } catch (const std::runtime_error&) {
    return std::make_unique<Silence>();
  }
}

}  // namespace quillori::engine
