#pragma once

#include "engine/Display.hpp"

namespace quillori::engine {

struct ProgressOptions {
  Size size{160, 10};
  Color track{0, 0, 0, 0.4};
  Color fill = kWhite;
};

/// A rounded bar that fills from the left, centred on its position.
class ProgressView : public Group {
 public:
  using Group::Group;
  static ProgressView create(const Group& parent, const ProgressOptions& options, const Placement& at = {});

  float progress() const;
  /// From 0 to 1.
  void setProgress(float progress) const;
};

}  // namespace quillori::engine
