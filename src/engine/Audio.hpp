#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/Time.hpp"

namespace quillori::engine {

struct Playback {
  /// From 1; 0 takes any free channel other than 1, which is kept for music.
  int channel = 0;
  /// How often the sound is repeated after the first time.
  int repeats = 0;
  Duration fadeIn = 0ms;
};

/// Plays MP3 resources on numbered channels. Tests listen in through one of their own.
class Audio {
 public:
  virtual ~Audio() = default;

  /// Loads a sound ahead of its first use.
  virtual void preload(std::string_view sound) = 0;
  /// Answers the channel, or 0 when the sound is not played.
  virtual int play(std::string_view sound, const Playback& playback) = 0;
  /// Channel 0 stands for all of them.
  virtual void pause(int channel) = 0;
  virtual void resume(int channel) = 0;
  virtual void stop(int channel) = 0;
  /// For the host: holds what is playing while the application is suspended, and lets just that go on after.
  virtual void setSuspended(bool /*suspended*/) {}
};

/// Stays silent when there is no sound device.
std::unique_ptr<Audio> makeAudio(const std::filesystem::path& resources, int frequency);

}  // namespace quillori::engine
