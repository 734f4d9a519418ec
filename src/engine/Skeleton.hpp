#pragma once

#include <string_view>

#include "engine/Display.hpp"

namespace quillori::engine {

/// Pictures on a tree of bones, moved by a looping track. It is a group, so it can be masked and touched.
/// art/README.md describes the file format.
class Skeleton : public Group {
 public:
  using Group::Group;

  /// Loads the resource `file`, in its setup pose; each attachment is the picture "<imageFolder><name>.png".
  /// Throws std::runtime_error, naming the file and the field, when it is missing or malformed.
  static Skeleton create(const Group& parent, std::string_view file, std::string_view imageFolder,
                         const Placement& at = {});

  /// Of one loop.
  Duration duration() const;
  /// Moves the track on, usually from a frame listener.
  void step(Duration elapsed) const;
};

}  // namespace quillori::engine
