#pragma once

#include "app/Module.hpp"
#include "app/State.hpp"

namespace quillori {

/// A module that fills the display under a state name. The shell finds it by App::currentScreen() and tells
/// it what has happened. A screen whose answers differ from these defaults gives its own.
class Screen : public Module {
 public:
  using Module::Module;

  /// Takes the screen down. Harmless when it is not shown.
  virtual void hide() = 0;
  /// The back key, which does what the screen's back button does.
  virtual void backKey() = 0;

  /// Hides the screen's text field while an overlay covers it, or brings it back.
  virtual void showTextField(bool /*shown*/) {}
  /// The login is about to be renewed after a time away, and the loading overlay has gone up.
  virtual void prepareForResume();
  /// The login has been renewed. Takes the loading overlay down, now or when the screen is up to date.
  virtual void resume();
  /// The no-connection alert has been closed. Leaves the player somewhere usable.
  virtual void recover(FromTag from);
};

}  // namespace quillori
