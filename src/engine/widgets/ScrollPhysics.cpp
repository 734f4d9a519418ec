/*
 * Computes scroll motion as functions of elapsed time: a glide that decays exponentially, a spring
 * without swing, and the resistance beyond a limit. The caller supplies the time; only Speedometer
 * gathers state, from the samples it is given.
 */
#include "engine/widgets/ScrollPhysics.hpp"

#include <algorithm>
#include <cmath>

namespace quillori::engine {
namespace {

constexpr float kFrictionStepsPerSecond = 60;
constexpr float kRestingSpeed = 12;
constexpr float kTopSpeed = 3500;
constexpr float kSpringRate = 15;
/// The share of the finger's movement that content follows just beyond a limit.
constexpr float kGive = 0.6;
constexpr Duration kSpeedWindow = 100ms;

}  // namespace

// Turns friction per sixtieth of a second into a time constant: 0.972 gives about 0.59 s. The
// clamp keeps the logarithm finite and away from 0, by which it is divided.
Glide::Glide(float speed, float friction)
    : speed_(speed),
      decayTime_(-1 / (kFrictionStepsPerSecond * std::log(std::clamp(friction, 0.01f, 0.995f)))) {}

float Glide::distanceAt(float time) const {
  return (speed_ - speedAt(time)) * decayTime_;
}

float Glide::speedAt(float time) const {
  return speed_ * std::exp(-time / decayTime_);
}

float Glide::duration() const {
  return decayTime_ * std::log(std::max(std::abs(speed_) / kRestingSpeed, 1.f));
}

float Glide::timeToCover(float distance) const {
  return -decayTime_ * std::log(1 - distance / (speed_ * decayTime_));
}

float springAt(float time, float firstDistance, float firstSpeed) {
  // From 100 units at rest the formula still leaves about 0.12 here, so the cut to 0 is a tiny
  // step.
  if (time >= kSpringTime) return 0;
  return (firstDistance + (firstSpeed + kSpringRate * firstDistance) * time) * std::exp(-kSpringRate * time);
}

float resistedPull(float pull, float viewLength) {
  return pull * kGive / (1 + std::abs(pull) * kGive / viewLength);
}

// Inverts resistedPull(): in a view of 300, a pull of 100 shows as 50, and 50 gives 100 back.
float pullBehind(float distance, float viewLength) {
  return distance / kGive / std::max(1 - std::abs(distance) / viewLength, 0.01f);
}

void Speedometer::record(Duration time, float position) {
  samples_.push_back({time, position});
  // The newest sample has age 0, so the loop ends before the deque is empty.
  while (time - samples_.front().time > kSpeedWindow) {
    samples_.pop_front();
  }
}

float Speedometer::speed() const {
  if (samples_.empty()) return 0;
  const float seconds = std::chrono::duration<float>(samples_.back().time - samples_.front().time).count();
  if (seconds == 0) return 0;
  return std::clamp((samples_.back().position - samples_.front().position) / seconds, -kTopSpeed, kTopSpeed);
}

}  // namespace quillori::engine
