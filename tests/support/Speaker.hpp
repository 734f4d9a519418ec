#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.hpp"

namespace quillori::test {

/// Notes what an application plays.
class Speaker : public engine::Audio {
 public:
  enum class State { Playing, Paused, Stopped };

  struct Sound {
    std::string name;
    /// With the channel that it was given.
    engine::Playback playback;
    /// Nothing ends by itself here.
    State state = State::Playing;
  };

  const std::vector<Sound>& sounds() const { return sounds_; }
  void clear() { sounds_.clear(); }

  /// How often a sound whose path holds `name` was started.
  int count(std::string_view name) const {
    return std::ranges::count_if(sounds_, [&](const Sound& sound) { return named(sound, name); });
  }

  /// Whether such a sound was started, and neither paused nor stopped since.
  bool playing(std::string_view name) const {
    return std::ranges::any_of(
        sounds_, [&](const Sound& sound) { return named(sound, name) && sound.state == State::Playing; });
  }

  void preload(std::string_view) override {}

  int play(std::string_view sound, const engine::Playback& playback) override {
    if (playback.channel != 0) stop(playback.channel);
    engine::Playback& noted = sounds_.emplace_back(Sound{std::string(sound), playback}).playback;
    if (noted.channel == 0) noted.channel = ++lastChannel_;
    return noted.channel;
  }

  void pause(int channel) override { change(channel, State::Paused); }
  void resume(int channel) override { change(channel, State::Playing); }
  void stop(int channel) override { change(channel, State::Stopped); }

 private:
  static bool named(const Sound& sound, std::string_view name) {
    return sound.name.find(name) != std::string::npos;
  }

  void change(int channel, State state) {
    for (Sound& sound : sounds_) {
      if (sound.state != State::Stopped && (channel == 0 || sound.playback.channel == channel))
        sound.state = state;
    }
  }

  std::vector<Sound> sounds_;
  int lastChannel_ = 1;
};

}  // namespace quillori::test
