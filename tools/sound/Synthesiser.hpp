#pragma once

#include <array>
#include <vector>

#include "sound/Score.hpp"

namespace quillori::tools {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;
using Stereo = std::array<Samples, 2>;

/// Plays a score, giving exactly its length at exactly its peak level. What still rings at the end of a loop
/// is mixed into its beginning, so that it has no seam; anything else is faded out. The same score always
/// gives the same samples.
Stereo synthesise(const Score& score);

}  // namespace quillori::tools
