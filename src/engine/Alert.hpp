#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillori::engine {

/// A modal system dialog. Several wait their turn.
struct Alert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  /// Called with the index of the button, from 0, after the alert has closed.
  std::function<void(int button)> onClose;
};

}  // namespace quillori::engine
