#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quillori::engine {

/// Something under way that can be called off. Whoever runs it owns it, and lets go of it when it is over.
struct Job {
  virtual ~Job() = default;

  /// Set when it has finished or was cancelled; nothing of it is called afterwards.
  bool over = false;
  std::string tag;
  /// Releases what the job holds outside itself. Called at most once, and only for a cancellation.
  std::function<void()> onCancel;
};

/// A weak handle to a timer, transition, frame listener, alert or request. Dropping or overwriting the handle
/// cancels nothing, and cancelling what is over does nothing.
class Task {
 public:
  Task() = default;
  explicit Task(std::weak_ptr<Job> job) : job_(std::move(job)) {}

  bool active() const;
  void cancel() const;

 private:
  friend class Scope;
  std::weak_ptr<Job> job_;
};

}  // namespace quillori::engine
