#pragma once

#include <memory>

#include "engine/Alert.hpp"
#include "engine/Engine.hpp"
#include "engine/Task.hpp"

namespace quillori::engine {

/// The system's own layers over the application: alerts, one at a time, and the activity indicator below
/// them.
class Dialogs {
 public:
  /// Starts nothing: the engine is still being made.
  Dialogs(Engine& engine, Group alertLayer, Group indicatorLayer);
  ~Dialogs();

  /// An alert that appears cancels the current touch.
  Task show(Alert alert);
  /// The alert on screen, if any.
  const Alert* current() const;
  /// True when an alert is up, and the key therefore goes no further. The back key presses the alert's cancel
  /// button and Enter a lone button; other keys do nothing to it.
  bool press(Key key);

  void setActivityIndicator(bool shown);
  bool activityIndicator() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillori::engine
