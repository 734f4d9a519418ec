#pragma once

#include <deque>

#include "engine/Time.hpp"

// How scrolled content moves. Distances are in content units, speeds in units a second, and times given as
// plain numbers in seconds. Each motion is a formula of time, so it looks the same at any frame rate.
namespace quillori::engine {

/// Content that slides on after a fling, ever more slowly.
class Glide {
 public:
  /// See ScrollOptions::friction.
  Glide(float speed, float friction);

  float distanceAt(float time) const;
  float speedAt(float time) const;
  /// Until it is too slow to be seen.
  float duration() const;
  /// Only for a distance that it covers.
  float timeToCover(float distance) const;

 private:
  float speed_;
  float decayTime_;
};

inline constexpr float kSpringTime = 0.6;

/// How far content is beyond its limit while it springs back without swinging.
float springAt(float time, float firstDistance, float firstSpeed);

/// How far content follows a finger that has pulled this far beyond a limit, and the reverse.
float resistedPull(float pull, float viewLength);
float pullBehind(float distance, float viewLength);

/// Measures the speed of the finger over its last moments.
class Speedometer {
 public:
  void record(Duration time, float position);
  float speed() const;

 private:
  struct Sample {
    Duration time;
    float position;
  };
  std::deque<Sample> samples_;
};

}  // namespace quillori::engine
