/*
 * Moves a shared virtual clock in small steps. Each step sets the time, advances every driver by
 * the same amount, and then pumps them all until no more traffic arises, so replies are handled
 * before time moves again.
 */
#include "support/Timeline.hpp"

#include <algorithm>

#include "support/Driver.hpp"

namespace quillori::test {
namespace {

using engine::Duration;

constexpr Duration kStep = 20ms;
/// An application that answers every reply with a new request must not stop the clock.
constexpr int kMostRoundsAtOnce = 100;

}  // namespace

std::function<Timeline::TimePoint()> Timeline::wallClock() const {
  // The closure shares ownership of the clock, so it stays valid without the Timeline.
  return [now = now_] { return now->load(); };
}

void Timeline::skip(Duration duration) {
  *now_ = now() + duration;
}

void Timeline::wait(Duration duration) {
  exchange();
  // 50ms runs as steps of 20, 20 and 10; 0ms runs none.
  for (Duration left = duration; left > 0ms; left -= kStep) {
    step(std::min(left, kStep));
  }
}

bool Timeline::runUntil(const std::function<bool()>& condition, Duration limit) {
  if (condition()) return true;
  exchange();
  for (Duration left = limit; !condition(); left -= kStep) {
    if (left <= 0ms) return false;
    step(std::min(left, kStep));
  }
  return true;
}

void Timeline::step(Duration duration) {
  skip(duration);
  for (Driver* driver : drivers_) {
    driver->advance(duration);
  }
  exchange();
}

void Timeline::exchange() {
  for (int round = 0; round < kMostRoundsAtOnce; ++round) {
    const int before = traffic();
    for (Driver* driver : drivers_) {
      driver->pump();
    }
    // A round without new traffic means that everything has settled.
    if (traffic() == before) return;
  }
}

int Timeline::traffic() const {
  int sum = 0;
  for (Driver* driver : drivers_) {
    sum += driver->network().traffic();
  }
  return sum;
}

}  // namespace quillori::test
