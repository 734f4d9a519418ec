#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Geometry.hpp"

namespace quillori::engine {

enum class Phase { Began, Moved, Ended, Cancelled };

/// One step of the finger, in content coordinates.
///
/// The topmost visible object under the finger that has a listener, its own or a group's around it, gets
/// `Began`. It then has the focus: it gets every later step, wherever the finger goes and even if it is
/// hidden or covered meanwhile, and exactly one `Ended` or `Cancelled` unless it is removed first.
struct Touch {
  Phase phase = Phase::Began;
  /// Absent only in the `Ended` that Engine::endTouch() makes up.
  std::optional<Point> position;
  Point start;
  /// The id that the listening object has at this moment.
  std::string id;

  /// How far the finger is from where it came down.
  Point travel() const { return position.value_or(start) - start; }
};

using TouchListener = std::function<void(const Touch&)>;

}  // namespace quillori::engine
