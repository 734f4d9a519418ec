#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.hpp"

namespace quillori::engine {

struct WindowOptions {
  std::string title;
  /// A resource.
  std::string icon;
  Device device;
  Areas areas;
  int audioFrequency = 22050;
};

/// A desktop window that behaves as a phone: the mouse is the finger, Escape the back key, minimising
/// suspends the application and closing ends it.
class Window {
 public:
  /// Throws std::runtime_error when no window can be opened.
  explicit Window(const WindowOptions& options);
  ~Window();

  Engine& engine();
  /// Sends `Start`, and returns after `Suspend` and `Exit` when the window is closed or an exit is requested.
  void run();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quillori::engine
