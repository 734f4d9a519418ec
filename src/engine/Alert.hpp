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
  /// The button that the back key presses, as a phone's back key cancels a dialog: by default the last,
  /// which is where a dialog keeps its way out. A question that puts its declining answer first names it.
  int cancelButton = -1;

  int cancelIndex() const {
    const int count = static_cast<int>(buttons.size());
    return cancelButton >= 0 && cancelButton < count ? cancelButton : count - 1;
  }
};

}  // namespace quillori::engine
