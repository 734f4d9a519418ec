#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Display.hpp"
#include "engine/Task.hpp"
#include "engine/Transition.hpp"

namespace quillori::engine {

class Dispatcher;
class Tween;

/// The engine's clock, with the timers, transitions and frame listeners that run on it. It never looks at the
/// real time, and the order of its callbacks does not depend on the steps in which it is advanced.
class Scheduler {
 public:
  explicit Scheduler(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

  Duration now() const { return now_; }
  void advance(Duration elapsed);

  Task timer(Duration interval, int count, std::function<void()> callback, std::string_view tag = {});
  Task transition(const Object& object, Transition transition);
  Task onFrame(std::function<void(Duration)> listener);

  /// How long nothing will happen: 0 while a transition moves something, absent when nothing is due at all.
  std::optional<Duration> idleTime() const;
  /// Timers, transitions and frame listeners that are not over.
  int activeCount() const;
  void clear();

 private:
  /// When something is due, and its place in the order of starting.
  using Slot = std::pair<Duration, std::uint64_t>;
  struct Entry {
    std::shared_ptr<Job> job;
    std::function<void(Slot)> run;
  };
  struct Timer;
  struct FrameListener;

  void schedule(Slot slot, const std::shared_ptr<Job>& job, std::function<void(Slot)> run);
  void scheduleTimer(const std::shared_ptr<Timer>& timer, Slot slot);
  void scheduleFrame(const std::shared_ptr<FrameListener>& listener, std::uint64_t order);
  void startTween(const std::shared_ptr<Tween>& tween, Slot slot);
  void moveClock(Duration time);

  Dispatcher& dispatcher_;
  Duration now_ = 0ms;
  std::uint64_t started_ = 0;
  std::map<Slot, Entry> queue_;
  std::vector<std::shared_ptr<Tween>> moving_;
};

}  // namespace quillori::engine
