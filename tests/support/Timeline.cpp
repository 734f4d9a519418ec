#include "support/Timeline.hpp"

#include <algorithm>

#include "support/Driver.hpp"

namespace quillori::test {
namespace {

using engine::Duration;

constexpr Duration kStep = 20ms;
/// Real time for news that a request may have caused to reach the long polls.
constexpr Duration kNewsTime = 2ms;
/// Real time for the same on a machine under load, spent only when a condition is about to fail.
constexpr Duration kLateNewsTime = 150ms;
/// An application that answers every reply with a new request must not stop the clock.
constexpr int kMostRoundsAtOnce = 100;

}  // namespace

std::function<Timeline::TimePoint()> Timeline::wallClock() const {
  return [now = now_] { return now->load(); };
}

void Timeline::skip(Duration duration) {
  *now_ = now() + duration;
}

void Timeline::wait(Duration duration) {
  exchange();
  for (Duration left = duration; left > 0ms; left -= kStep) {
    step(std::min(left, kStep));
  }
}

bool Timeline::runUntil(const std::function<bool()>& condition, Duration limit) {
  const auto holdsWithin = [&](Duration left) {
    for (; !condition(); left -= kStep) {
      if (left <= 0ms) return false;
      step(std::min(left, kStep));
    }
    return true;
  };
  if (condition()) return true;
  exchange();
  if (holdsWithin(limit)) return true;

  const int before = traffic();
  exchange(kLateNewsTime);
  return traffic() != before && holdsWithin(limit);
}

void Timeline::step(Duration duration) {
  skip(duration);
  for (Driver* driver : drivers_) {
    driver->advance(duration);
  }
  exchange();
}

void Timeline::exchange(Duration patience) {
  for (int round = 0; round < kMostRoundsAtOnce; ++round) {
    const int before = traffic();
    for (Driver* driver : drivers_) {
      driver->pump(patience);
    }
    if (traffic() == before) return;
    patience = kNewsTime;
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
