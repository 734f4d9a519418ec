#include "engine/core/Dispatcher.hpp"

#include <exception>
#include <utility>

namespace quillori::engine {

void Dispatcher::run(const std::function<void()>& handler) {
  ++depth_;
  try {
    handler();
  } catch (const std::exception& error) {
    report(error.what());
  } catch (...) {
    report("unknown exception");
  }
  if (depth_ == 1) release();
  --depth_;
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
