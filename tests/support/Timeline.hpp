#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Time.hpp"
#include "support/Network.hpp"

namespace quillori::test {

class Driver;

/// The virtual time of a test, shared by its devices and its server. It moves only when the test waits, and
/// stands still while any request or any news for a long poll is under way, so the speed of the machine
/// changes nothing. It must outlive its drivers.
class Timeline {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr TimePoint kNoon = std::chrono::sys_days(std::chrono::May / 14 / 2024) + 12h;

  explicit Timeline(TimePoint start = kNoon) : now_(std::make_shared<std::atomic<TimePoint>>(start)) {}
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  TimePoint now() const { return *now_; }
  /// For a server: it may be called on any thread, and for as long as it is kept.
  std::function<TimePoint()> wallClock() const;
  /// For the same server, before any device is made.
  void setHoldingTest(Network::HoldingTest isHolding) { isHolding_ = std::move(isHolding); }
  /// Moves the date on, as if every device had been asleep: no timer runs.
  void skip(engine::Duration duration);

  /// Runs all devices for this long. `wait(0ms)` just lets the requests under way be answered.
  void wait(engine::Duration duration);
  /// Runs all devices until the condition holds, and answers false when it still does not at the limit.
  bool runUntil(const std::function<bool()>& condition, engine::Duration limit);

 private:
  friend class Driver;

  void step(engine::Duration duration);
  void exchange();
  int traffic() const;

  std::shared_ptr<std::atomic<TimePoint>> now_;
  Network::HoldingTest isHolding_;
  std::vector<Driver*> drivers_;
};

}  // namespace quillori::test
