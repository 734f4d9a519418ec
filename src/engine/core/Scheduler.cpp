/*
 * Runs timers, transitions and frame listeners on a clock that moves only in advance(). What is
 * due waits in a map sorted by time, then by order of starting. The clock stops at each due time,
 * where the running tweens are shown before the entry is run. Repeating jobs put themselves back
 * under their old order number. Once started, a finite tween has a queue entry for its end, while
 * an endless one has none.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Dispatcher.hpp"
#include "engine/core/Tween.hpp"

namespace quillori::engine {
namespace {

/// The first time after this one at which a frame event is due.
Duration nextFrame(Duration time) {
  // Rounds up to a frame number, then down to whole milliseconds. The added 1 makes the result
  // later than `time`: at 60 frames a second, 0 gives 16 and 16 gives 33. Without it 16 would give
  // 16 again, and a listener would never get past it.
  const auto frame = ((time.count() + 1) * kFramesPerSecond + 999) / 1000;
  return Duration(frame * 1000 / kFramesPerSecond);
}

}  // namespace

struct Scheduler::Timer : Job {
  Duration interval;
  int left = 0;
  std::function<void()> callback;
};

struct Scheduler::FrameListener : Job {
  Duration lastCall;
  std::function<void(Duration)> callback;
};

void Scheduler::advance(Duration elapsed) {
  const Duration until = now_ + elapsed;
  while (!queue_.empty() && queue_.begin()->first.first <= until) {
    if (const Duration due = queue_.begin()->first.first; due > now_) {
      // The queue is looked at afresh after this, since a progress callback may have cancelled the
      // entry that was due.
      moveClock(due);
      continue;
    }
    // Taken out before it runs, so that the job can queue itself again, even under the same key.
    const auto next = queue_.extract(queue_.begin());
    dispatcher_.run([&] { next.mapped().run(next.key()); });
  }
  if (until > now_) moveClock(until);
}

Task Scheduler::timer(Duration interval, int count, std::function<void()> callback, std::string_view tag) {
  if (count == 0) return {};
  const auto timer = std::make_shared<Timer>();
  timer->interval = std::max(interval, 0ms);
  timer->left = count;
  timer->callback = std::move(callback);
  timer->tag = tag;
  scheduleTimer(timer, {now_ + timer->interval, started_++});
  return Task(timer);
}

Task Scheduler::transition(const Object& object, Transition transition) {
  const auto tween = std::make_shared<Tween>(object, std::move(transition));
  const Slot slot{now_ + std::max(tween->transition().delay, 0ms), started_++};
  // Without a delay or an onStart the start values are read at once, otherwise when the queue
  // reaches the slot.
  if (slot.first == now_ && !tween->transition().onStart) {
    startTween(tween, slot);
  } else {
    schedule(slot, tween, [this, tween](Slot due) { startTween(tween, due); });
  }
  return Task(tween);
}

Task Scheduler::onFrame(std::function<void(Duration)> listener) {
  const auto job = std::make_shared<FrameListener>();
  job->lastCall = now_;
  job->callback = std::move(listener);
  scheduleFrame(job, started_++);
  return Task(job);
}

std::optional<Duration> Scheduler::idleTime() const {
  if (std::ranges::any_of(moving_, [](const auto& tween) { return !tween->over; })) return 0ms;
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first - now_;
}

int Scheduler::activeCount() const {
  // A finite tween is already counted by its entry in the queue.
  const auto unqueued = [](const auto& tween) { return tween->endless() && !tween->over; };
  return static_cast<int>(queue_.size() + std::ranges::count_if(moving_, unqueued));
}

void Scheduler::clear() {
  // Moved out first: destroying a callback may cancel another job.
  const auto queue = std::exchange(queue_, {});
  const auto moving = std::exchange(moving_, {});
}

void Scheduler::schedule(Slot slot, const std::shared_ptr<Job>& job, std::function<void(Slot)> run) {
  queue_.emplace(slot, Entry{job, std::move(run)});
  // Each new slot replaces this, so that cancelling takes out the entry now waiting.
  job->onCancel = [this, slot] { queue_.extract(slot); };
}

void Scheduler::scheduleTimer(const std::shared_ptr<Timer>& timer, Slot slot) {
  schedule(slot, timer, [this, timer](Slot due) {
    if (timer->left != kForever) --timer->left;
    timer->over = timer->left == 0;
    // Queued before the callback, so that a callback which cancels its own timer finds the entry
    // to take out. With a count of 2, `left` goes to 1 and the timer is queued again, then to 0
    // and it is over.
    if (!timer->over) scheduleTimer(timer, {due.first + timer->interval, due.second});
    if (timer->callback) timer->callback();
  });
}

void Scheduler::scheduleFrame(const std::shared_ptr<FrameListener>& listener, std::uint64_t order) {
  schedule({nextFrame(now_), order}, listener, [this, listener](Slot due) {
    scheduleFrame(listener, due.second);
    listener->callback(now_ - std::exchange(listener->lastCall, now_));
  });
}

void Scheduler::startTween(const std::shared_ptr<Tween>& tween, Slot slot) {
  if (tween->transition().onStart) tween->transition().onStart();
  if (tween->over) return;
  tween->begin(now_);
  if (tween->animates()) moving_.push_back(tween);
  if (tween->endless()) return;
  schedule({tween->end(), slot.second}, tween, [this, tween](Slot) {
    tween->showAt(now_);
    // showAt() calls onProgress, which may have ended the tween; onComplete is then not called.
    if (std::exchange(tween->over, true)) return;
    // What its callbacks hold is let go of now, and not only at the next tick.
    std::erase(moving_, tween);
    if (tween->transition().onComplete) tween->transition().onComplete();
  });
}

void Scheduler::moveClock(Duration time) {
  now_ = time;
  dispatcher_.run([this] {
    // By position, since a progress callback may start further transitions.
    for (std::size_t i = 0; i < moving_.size(); ++i) {
      const auto tween = moving_[i];
      // No queue entry will end it, so it ends here once its object is gone.
      if (tween->endless() && !tween->object()) tween->over = true;
      if (!tween->over) tween->showAt(now_);
    }
    std::erase_if(moving_, [](const auto& tween) { return tween->over; });
  });
}

}  // namespace quillori::engine
