/*
 * Records a handle for what is started through a scope, so that closing can end it all together.
 * The work itself runs in the engine's scheduler, dialogs and network; own() adds each returned
 * handle to a list. close() empties the lists before acting on them, so whatever a callback starts
 * meanwhile belongs to the next opening. Parents and children hold plain pointers to each other,
 * which the constructor and destructor keep in step.
 */
#include "engine/Scope.hpp"

#include <algorithm>
#include <utility>

#include "engine/Http.hpp"
#include "engine/core/Core.hpp"
#include "engine/core/Tween.hpp"

namespace quillori::engine {
namespace {

/// Appends, first dropping the handles that are spent whenever the list would have to grow.
template <class Handle, class Spent>
void appendCompacting(std::vector<Handle>& list, const Handle& handle, Spent spent) {
  // Sweeping only when full spares a scan at each addition. Of 8 handles with 6 spent, 2 remain
  // and the room for 8 is kept; with none spent, room is made for 16.
  if (list.size() == list.capacity()) {
    std::erase_if(list, spent);
    list.reserve(2 * list.size());
  }
  list.push_back(handle);
}

}  // namespace

Scope::Scope(Engine& engine) : engine_(engine) {}

Scope::Scope(Scope* parent) : engine_(parent->engine_), parent_(parent) {
  // The parent keeps this address, so a scope must not move; child() returns it without a copy or
  // a move.
  parent->children_.push_back(this);
}

Scope::~Scope() {
  close();
  for (Scope* child : children_) {
    // A child that outlives its parent must not reach back to it from its own destructor.
    child->parent_ = nullptr;
  }
  if (parent_) std::erase(parent_->children_, this);
}

Scope Scope::child() {
  return Scope(this);
}

void Scope::close(Duration linger) {
  // Dropping the old token first turns off the callbacks wrapped by guard() before any clean-up
  // below can call them.
  opening_ = std::make_shared<bool>();
  const auto tasks = std::exchange(tasks_, {});
  const auto objects = std::exchange(objects_, {});
  const auto cleanUps = std::exchange(cleanUps_, {});

  // A child's clean-up may destroy another child.
  for (Scope* child : std::vector(children_)) {
    if (std::ranges::find(children_, child) != children_.end()) child->close(linger);
  }
  for (const Task& task : tasks) {
    task.cancel();
  }
  for (const Object& object : objects) {
    if (linger == 0ms) {
      object.remove();
    } else if (const auto node = object.node()) {
      node->inert = true;
      // Goes straight to the scheduler, not through after(), because another close of this scope
      // would cancel the removal and leave the object on display.
      engine_.core().scheduler.timer(linger, 1, [object] { object.remove(); });
    }
  }
  // Runs after the tasks are cancelled, on a list taken out beforehand, so each clean-up runs once
  // even if one closes the scope again.
  for (auto cleanUp = cleanUps.rbegin(); cleanUp != cleanUps.rend(); ++cleanUp) {
    (*cleanUp)();
  }
}

Group Scope::group(const Group& parent, const Placement& at) {
  return own(parent.addGroup(at));
}

Task Scope::after(Duration delay, std::function<void()> callback, std::string_view tag) {
  return own(engine_.core().scheduler.timer(delay, 1, std::move(callback), tag));
}

Task Scope::every(Duration interval, std::function<void()> callback, int count) {
  // An interval of zero or less becomes 1 ms, so that repeats move forward in time.
  return own(engine_.core().scheduler.timer(std::max(interval, 1ms), count, std::move(callback)));
}

Task Scope::transition(const Object& object, Transition transition) {
  return own(engine_.core().scheduler.transition(object, std::move(transition)));
}

Task Scope::onFrame(std::function<void(Duration)> listener) {
  return own(engine_.core().scheduler.onFrame(std::move(listener)));
}

Task Scope::alert(Alert alert) {
  return own(engine_.core().dialogs->show(std::move(alert)));
}

Task Scope::request(HttpRequest request, HttpListener listener) {
  Dispatcher& dispatcher = engine_.core().dispatcher;
  return own(engine_.network().send(std::move(request),
                                    [&dispatcher, listener = std::move(listener)](const HttpResult& result) {
                                      // An empty listener is allowed: the reply is then dropped.
                                      if (listener) dispatcher.run([&] { listener(result); });
                                    }));
}

void Scope::cancel(std::string_view tag) {
  // Timers have an empty tag by default, so matching an empty one would cancel all untagged jobs.
  if (!tag.empty()) cancelWhere([tag](const Job& job) { return job.tag == tag; });
}

void Scope::cancel(const Object& object) {
  if (!object) return;
  cancelWhere([&object](const Job& job) {
    // Jobs of other kinds, such as timers, give null here and are left alone.
    const auto* tween = dynamic_cast<const Tween*>(&job);
    return tween && tween->object() == object;
  });
}

void Scope::onClose(std::function<void()> cleanUp) {
  cleanUps_.push_back(std::move(cleanUp));
}

void Scope::adopt(const Object& object) {
  appendCompacting(objects_, object, [](const Object& owned) { return !owned; });
}

void Scope::adopt(const Task& task) {
  appendCompacting(tasks_, task, [](const Task& owned) { return !owned.active(); });
}

void Scope::cancelWhere(const std::function<bool(const Job&)>& matches) {
  // Iterates over a copy, since cancelling runs the job's onCancel, which may add tasks to this
  // scope.
  for (const Task& task : std::vector(tasks_)) {
    if (const auto job = task.job_.lock(); job && matches(*job)) task.cancel();
  }
  for (Scope* child : children_) {
    child->cancelWhere(matches);
  }
}

}  // namespace quillori::engine
