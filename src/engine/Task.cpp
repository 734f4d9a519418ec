/*
 * Watches a job through a weak pointer, so a job that is gone counts as inactive.
 */
#include "engine/Task.hpp"

#include <utility>

namespace quillori::engine {

bool Task::active() const {
  const auto job = job_.lock();
  return job && !job->over;
}

void Task::cancel() const {
  const auto job = job_.lock();
  if (!job || job->over) return;
  // Set before the callback, so that cancelling again from inside it does nothing.
  job->over = true;
  if (const auto onCancel = std::exchange(job->onCancel, nullptr)) onCancel();
}

}  // namespace quillori::engine
