#pragma once

#include <functional>
#include <optional>

#include "engine/Display.hpp"

namespace quillori::engine {

enum class Axis { Vertical, Horizontal };

/// The top or left end of the content, and the bottom or right.
enum class Limit { Start, End };

struct ScrollOptions {
  Size size;
  Axis axis = Axis::Vertical;
  /// The share of its speed that a flung view keeps from one sixtieth of a second to the next.
  float friction = 0.972;
  /// The content can be pulled past its limits, and springs back.
  bool bounce = true;
  /// A thin bar shows the position while the content moves.
  bool showBar = true;
  /// Room after the content's last object.
  float endPadding = 0;
  /// The phases of a drag that the view has, after it has moved the content. A drag that it takes over from a
  /// child starts with `Began` too.
  TouchListener onTouch;
  /// Called whenever the offset has changed, for whatever reason.
  std::function<void(float offset)> onScroll;
  /// Called when a drag is let go past a limit, or a fling or the wheel runs into one.
  std::function<void(Limit)> onLimit;
};

/// A window on content that is dragged, flung or wheeled along one axis. Its position is its top left corner.
///
/// When a touch that began on something inside has moved 10 units along the axis, the view takes it over and
/// that object gets `Cancelled`. Views along different axes can be nested.
class ScrollView : public Group {
 public:
  using Group::Group;
  static ScrollView create(const Group& parent, ScrollOptions options, const Placement& at = {});

  /// What scrolls. Its 0, 0 is the view's top left corner when the offset is 0.
  Group content() const;
  /// The content's position along the axis: 0 at the start, negative when scrolled on, positive when pulled.
  float offset() const;
  /// The offset at which the end of the content is in view: 0 when all of it fits.
  float endOffset() const;
  /// Ends any fling or spring-back. With no time the content is there, and `onComplete` called, at once.
  void scrollTo(float offset, Duration time = 0ms, std::function<void()> onComplete = {}) const;
  void scrollTo(Limit limit, Duration time = 0ms, std::function<void()> onComplete = {}) const;
  /// The content's length along the axis. Unless set, it reaches as far as the objects in it do.
  void setScrollLength(std::optional<float> length) const;
  void setViewSize(Size size) const;
  /// A locked view ignores the finger and the wheel.
  void setLocked(bool locked) const;
  /// Takes over the current touch now.
  void takeFocus() const;
};

}  // namespace quillori::engine
