#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillori::engine {

/// Runs the application's handlers. It catches what they throw, and it frees what was closed or removed
/// inside one only when none is running any more.
class Dispatcher {
 public:
  using Clock = std::chrono::steady_clock;

  /// `timed` is false for a run that only hands over to handlers, such as the network's pump, which may wait;
  /// the handlers that it runs are timed each by itself.
  void run(const std::function<void()>& handler, bool timed = true);
  void keepUntilIdle(std::shared_ptr<void> object);
  /// Frees what has been kept. Only while no handler runs.
  void release();

  /// The longest that a single handler has held the thread since the last call.
  Clock::duration takeLongestHandler() { return std::exchange(longest_, {}); }

  std::function<void(const std::string&)> onError;

 private:
  void report(const std::string& message);

  int depth_ = 0;
  bool reporting_ = false;
  bool timing_ = false;
  Clock::duration longest_{};
  std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace quillori::engine
