#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillori::server {

/// A few threads for work that would hold up the event loop. They only compute: whatever they find is
/// handed back to the loop by the jobs themselves.
class WorkPool {
 public:
  explicit WorkPool(int threads);
  /// Drops the jobs that have not begun, and waits for the others.
  ~WorkPool();

  void run(std::function<void()> job);
  /// The jobs that have not begun.
  std::size_t waiting() const;
  /// The jobs that have been taken up since the start.
  std::size_t taken() const { return taken_; }

 private:
  void work(const std::stop_token& stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> jobs_;
  std::atomic<std::size_t> taken_ = 0;
  std::vector<std::jthread> threads_;
};

}  // namespace quillori::server
