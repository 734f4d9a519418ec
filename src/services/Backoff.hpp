#pragma once

#include <algorithm>
#include <utility>

#include "engine/Time.hpp"

namespace quillori::services {

/// The pauses between attempts at something that keeps failing: each is twice the last, up to a limit.
class Backoff {
 public:
  static constexpr engine::Duration kFirst = 500ms;
  static constexpr engine::Duration kLongest = 30s;

  engine::Duration next() { return std::exchange(pause_, std::min(2 * pause_, kLongest)); }
  void reset() { pause_ = kFirst; }

 private:
  engine::Duration pause_ = kFirst;
};

}  // namespace quillori::services
