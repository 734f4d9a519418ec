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

class Silence final : public Audio {
 public:
  void preload(std::string_view) override {}
  int play(std::string_view, const Playback&) override { return 0; }
  void pause(int) override {}
  void resume(int) override {}
  void stop(int) override {}
};

/// The mixer counts channels from 0 and has -1 for "all" or "any", so its numbers are ours less one. Sounds
/// are decoded whole, the music too: only then do they repeat without a gap.
class Mixer final : public Audio {
 public:
  Mixer(std::filesystem::path resources, int frequency) : resources_(std::move(resources)) {
    if (Mix_OpenAudioDevice(frequency, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples, nullptr, 0) != 0) {
      throwSdlError("Cannot open the sound device");
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
  }

  ~Mixer() override {
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
  }

  void preload(std::string_view sound) override { chunk(sound); }

  int play(std::string_view sound, const Playback& playback) override {
    Mix_Chunk* samples = chunk(sound);
    if (!samples || !exists(playback.channel)) return 0;
    const int channel = playback.channel - 1;
    const int fadeIn = static_cast<int>(playback.fadeIn.count());
    return 1 + (fadeIn > 0 ? Mix_FadeInChannel(channel, samples, playback.repeats, fadeIn)
                           : Mix_PlayChannel(channel, samples, playback.repeats));
  }

  void pause(int channel) override {
    if (exists(channel)) Mix_Pause(channel - 1);
  }

  void resume(int channel) override {
    if (exists(channel)) Mix_Resume(channel - 1);
  }

  void stop(int channel) override {
    if (exists(channel)) Mix_HaltChannel(channel - 1);
  }

  void setSuspended(bool suspended) override {
    for (const int channel : std::exchange(held_, {})) {
      Mix_Resume(channel);
    }
    for (int channel = 0; suspended && channel < kChannels; ++channel) {
      if (!Mix_Playing(channel) || Mix_Paused(channel)) continue;
      Mix_Pause(channel);
      held_.push_back(channel);
    }
  }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };

  static bool exists(int channel) { return channel >= 0 && channel <= kChannels; }

  /// Null for a sound that cannot be loaded, which is tried only once.
  Mix_Chunk* chunk(std::string_view sound) {
    const auto [entry, isNew] = chunks_.try_emplace(std::string(sound));
    if (isNew) entry->second.reset(Mix_LoadWAV((resources_ / sound).c_str()));
    return entry->second.get();
  }

  SdlSubsystem subsystem_{SDL_INIT_AUDIO};
  std::filesystem::path resources_;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  std::vector<int> held_;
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
