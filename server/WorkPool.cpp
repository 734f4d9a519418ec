/*
 * Passes jobs through one locked queue: run() adds at the back and wakes a thread, and each
 * thread's loop takes from the front.
 */
#include "server/WorkPool.hpp"

namespace quillori::server {

WorkPool::WorkPool(int threads) {
  for (int thread = 0; thread < threads; ++thread) {
    threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
  }
}

WorkPool::~WorkPool() {
  for (auto& thread : threads_) {
    thread.request_stop();
  }
  // Destroying a jthread joins it; all were asked to stop beforehand, so they wind down together.
  threads_.clear();
}

void WorkPool::run(std::function<void()> job) {
  {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::size_t WorkPool::waiting() const {
  const std::scoped_lock lock(mutex_);
  return jobs_.size();
}

void WorkPool::work(const std::stop_token& stop) {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    ++taken_;
    // Runs unlocked, so jobs overlap and may call run(). An exception leaving a job would end the
    // process.
    job();
  }
}

}  // namespace quillori::server
