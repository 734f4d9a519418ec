#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Alert.hpp"
#include "engine/Display.hpp"
#include "engine/Task.hpp"
#include "engine/Transition.hpp"

namespace quillori::engine {

class Engine;
struct HttpRequest;
struct HttpResponse;

/// Owns what a screen or panel starts: display objects, timers, transitions, frame listeners, alerts and
/// requests. Closing it, or destroying it, ends them all, so nothing late can reach a screen that has gone.
///
/// A closed scope can be used again at once, as new. Closing is safe inside the scope's own callbacks.
class Scope {
 public:
  explicit Scope(Engine& engine);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  /// A scope that can close alone, and also closes whenever this one does: `panel_(table.child())`.
  Scope child();
  Engine& engine() const { return engine_; }

  /// Cancels everything at once. The objects take no more input, and are removed after `linger`.
  void close(Duration linger = 0ms);

  /// A new group in `parent` that goes, with all it holds, when the scope closes.
  Group group(const Group& parent, const Placement& at = {});

  /// Makes an object, or a task started elsewhere, end with the scope.
  template <class Handle>
  Handle own(Handle handle) {
    adopt(handle);
    return handle;
  }

  /// Timers and transitions that fall due together complete in the order in which they were started, and
  /// never inside the call that started them.
  Task after(Duration delay, std::function<void()> callback, std::string_view tag = {});
  Task every(Duration interval, std::function<void()> callback, int count = kForever);
  Task transition(const Object& object, Transition transition);
  /// Called kFramesPerSecond times a second, with the time since the frame before.
  Task onFrame(std::function<void(Duration)> listener);
  Task alert(Alert alert);
  /// See Transport::send().
  Task request(HttpRequest request, std::function<void(const std::optional<HttpResponse>&)> listener);

  /// Cancels the timers and transitions with this tag, here and in the children.
  void cancel(std::string_view tag);
  /// Cancels the transitions that move this object, here and in the children.
  void cancel(const Object& object);

  /// Runs once, when the scope closes. Clean-ups run last to first.
  void onClose(std::function<void()> cleanUp);

  /// Wraps a callback that is handed to something longer-lived, so that it does nothing after the next close.
  template <class Callback>
  auto guard(Callback callback) const {
    return [alive = std::weak_ptr(opening_), callback = std::move(callback)](auto&&... arguments) {
      if (!alive.expired()) callback(std::forward<decltype(arguments)>(arguments)...);
    };
  }

 private:
  explicit Scope(Scope* parent);
  void adopt(const Object& object);
  void adopt(const Task& task);
  void cancelWhere(const std::function<bool(const Job&)>& matches);

  Engine& engine_;
  Scope* parent_ = nullptr;
  std::vector<Scope*> children_;
  std::vector<Object> objects_;
  std::vector<Task> tasks_;
  std::vector<std::function<void()>> cleanUps_;
  std::shared_ptr<bool> opening_ = std::make_shared<bool>();
};

}  // namespace quillori::engine
