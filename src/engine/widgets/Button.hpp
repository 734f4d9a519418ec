#pragma once

#include <functional>
#include <string_view>

#include "engine/Display.hpp"

namespace quillori::engine {

struct ButtonOptions {
  /// Without one the button looks like whatever is added to it.
  std::string_view picture;
  /// Shown while the finger is on the button; without one the picture is darkened.
  std::string_view pressedPicture;
  /// Shown while disabled; without one the picture stays.
  std::string_view disabledPicture;
  Size size;
  /// Gets every phase. A touch that is lifted away from the button ends as `Cancelled`.
  TouchListener onTouch;
  /// Called after `onTouch` for a touch that ends on the button.
  std::function<void()> onRelease;
};

/// A picture that can be pressed. It is a group centred on its position: captions and icons are added to it.
class Button : public Group {
 public:
  using Group::Group;
  static Button create(const Group& parent, ButtonOptions options, const Placement& at = {});

  bool enabled() const;
  /// A disabled button still takes the touches that begin on it, but reports none of them.
  void setEnabled(bool enabled) const;
  void setPictures(std::string_view picture, std::string_view pressedPicture) const;
};

}  // namespace quillori::engine
