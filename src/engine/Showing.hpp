#pragma once

#include <memory>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/Scope.hpp"

namespace quillori::engine {

/// Holds the one open showing of a screen or panel: a `View`, made afresh with a scope of its own at each
/// open(), so its state always starts from its initial values.
///
/// A view may close or reopen its own showing from any of its handlers: its scope closes at once, but the
/// view itself lives until the current event has been handled.
template <class View>
class Showing {
 public:
  /// The showing closes whenever `owner` does.
  explicit Showing(Scope& owner) : owner_(owner) {}
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;
  ~Showing() {
    if (open_) open_->scope.close();
  }

  /// Closes what is open and makes `View(scope, arguments...)`. The showing counts as open only once that
  /// constructor has returned, so whatever may call back into the screen belongs after open().
  template <class... Arguments>
  View& open(Arguments&&... arguments) {
    close();
    const auto opened = std::make_shared<Opened>(owner_);
    open_ = opened;
    opened->scope.onClose([this] { owner_.engine().keepUntilIdle(std::exchange(open_, nullptr)); });
    opened->view = std::make_shared<View>(opened->scope, std::forward<Arguments>(arguments)...);
    return *opened->view;
  }

  /// See Scope::close().
  void close(Duration linger = 0ms) {
    if (open_) open_->scope.close(linger);
  }

  explicit operator bool() const { return open_ && open_->view; }
  /// Only while open.
  View* operator->() const { return open_->view.get(); }
  View& operator*() const { return *open_->view; }

 private:
  struct Opened {
    explicit Opened(Scope& owner) : scope(owner.child()) {}
    // Whatever the view started after its close still ends before the view does.
    ~Opened() { scope.close(); }

    Scope scope;
    std::shared_ptr<View> view;
  };

  Scope& owner_;
  std::shared_ptr<Opened> open_;
};

}  // namespace quillori::engine
