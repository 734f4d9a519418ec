#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Transition.hpp"

namespace quillori::engine {

/// The contents of a skeleton's file. Times are in seconds.
struct Rig {
  enum class Property { X, Y, Rotation, ScaleX, ScaleY, Alpha };

  struct Pose {
    Point position;
    float rotation = 0;
    Point scale{1, 1};
    float alpha = 1;
  };

  struct Key {
    float time;
    float value;
  };

  struct Track {
    Property property;
    /// At least one, in the order of their times.
    std::vector<Key> keys;
    /// Absent when each value holds until the next key.
    std::optional<Easing> easing;

    float valueAt(float time) const;
  };

  /// What bones and slots have in common.
  struct Part {
    std::string name;
    /// The bone that it hangs on, which for a bone is an earlier one.
    std::optional<std::size_t> parent;
    Pose setup;
    std::vector<Track> tracks;

    Pose poseAt(float time) const;
  };

  struct Slot : Part {
    std::string attachment;
    Size size;
  };

  /// Throws std::runtime_error, naming the field that is wrong.
  static Rig parse(std::string_view text);

  float duration = 0;
  std::vector<Part> bones;
  std::vector<Slot> slots;
};

}  // namespace quillori::engine
