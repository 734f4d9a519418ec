#pragma once

#include "data/Records.hpp"

namespace quillori::data {

/// How far the safe area lies from each edge of the display, in content units.
struct Insets {
  float top = 0;
  float left = 0;
  float bottom = 0;
  float right = 0;
};

/// The size and centre of the drawing area, which every screen places its elements by. It is worked out once,
/// at start.
struct Metrics {
  /// `content` is the content area and `visible` the whole display: the safe area with its insets. Insets
  /// count only when they come in an opposite pair, so a status bar alone does not make a notched phone.
  static Metrics of(Size content, Size visible, Insets insets);

  /// How far a list must be pulled down before it refreshes.
  constexpr float refreshPullDistance() const { return W * 0.1F; }

  float W = 0;
  float H = 0;
  /// The centre of the content area. On a notched phone this need not be half of W and H.
  float HW = 0;
  float HH = 0;
  /// Of the safe area, on a notched phone; 0 elsewhere.
  float topInset = 0;
  float bottomInset = 0;
  bool isNotched = false;
};

}  // namespace quillori::data
