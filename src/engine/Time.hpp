#pragma once

#include <chrono>

namespace quillori {

using namespace std::chrono_literals;

namespace engine {

using Duration = std::chrono::milliseconds;

/// As a repeat count: until cancelled.
inline constexpr int kForever = -1;

inline constexpr int kFramesPerSecond = 30;

}  // namespace engine
}  // namespace quillori
