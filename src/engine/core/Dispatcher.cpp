#include "engine/core/Dispatcher.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace quillori::engine {

void Dispatcher::run(const std::function<void()>& handler, bool timed) {
  const bool timing = timed && !timing_;
  const Clock::time_point start = timing ? Clock::now() : Clock::time_point{};
  timing_ = timing_ || timing;
  ++depth_;
  try {
    handler();
  } catch (const std::exception& error) {
    report(error.what());
  } catch (...) {
    report("unknown exception");
  }
  if (depth_ == 1 && !timing_ && !kept_.empty()) {
    // What a handler inside closed is freed here, and that is part of the handler's work.
    const Clock::time_point freeing = Clock::now();
    release();
    longest_ = std::max(longest_, Clock::now() - freeing);
  }
  if (depth_ == 1) release();
  --depth_;
  if (!timing) return;
  timing_ = false;
  longest_ = std::max(longest_, Clock::now() - start);
}

void Dispatcher::keepUntilIdle(std::shared_ptr<void> object) {
  kept_.push_back(std::move(object));
}

void Dispatcher::release() {
  // Destroying one thing may hand over the next.
  while (!kept_.empty()) {
    std::exchange(kept_, {});
  }
}

void Dispatcher::report(const std::string& message) {
  // An error in the error listener has nowhere to go.
  if (reporting_ || !onError) return;
  reporting_ = true;
  run([listener = onError, &message] { listener(message); });
  reporting_ = false;
}

}  // namespace quillori::engine
