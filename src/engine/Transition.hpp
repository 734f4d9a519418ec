#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/Time.hpp"

namespace quillori::engine {

enum class Easing { Linear, InCubic, OutCubic, InOutSine, OutBack };

/// Maps progress from 0 to 1 along the easing's curve.
float ease(Easing easing, float progress);

/// Moves the properties that it names from the values they have when the delay ends to the values given.
/// Several can run on one object. One that names no property serves as a timer.
struct Transition {
  std::optional<float> x;
  std::optional<float> y;
  /// Both scales at once.
  std::optional<float> scale;
  std::optional<float> xScale;
  std::optional<float> yScale;
  std::optional<float> rotation;
  std::optional<float> alpha;
  std::optional<float> width;
  std::optional<float> height;
  Duration time = 500ms;
  Duration delay = 0ms;
  Easing easing = Easing::Linear;
  /// Each iteration starts again from the first values, or with `bounce` runs back the way it came.
  int iterations = 1;
  bool bounce = false;
  /// For Scope::cancel().
  std::string_view tag;
  /// Called when the delay ends.
  std::function<void()> onStart;
  /// Called with the eased progress whenever the properties are set, to animate anything else.
  std::function<void(float)> onProgress;
  /// Called after the last iteration, also if the object was removed meanwhile, so a sequence never stalls.
  std::function<void()> onComplete;
};

}  // namespace quillori::engine
