/*
 * Shapes a transition's linear progress into the eased value, depending on nothing but its two
 * arguments.
 */
#include "engine/Transition.hpp"

#include <cmath>
#include <numbers>

namespace quillori::engine {

float ease(Easing easing, float progress) {
  constexpr float kOvershoot = 1.70158f;
  const float rest = progress - 1;
  switch (easing) {
    case Easing::Linear: break;
    case Easing::InCubic: return progress * progress * progress;
    case Easing::OutCubic: return 1 + rest * rest * rest;
    case Easing::InOutSine: return (1 - std::cos(progress * std::numbers::pi_v<float>)) / 2;
    // Overshoots before settling: at progress 0.5, rest is -0.5 and the result is already about
    // 1.09.
    case Easing::OutBack: return 1 + rest * rest * ((kOvershoot + 1) * rest + kOvershoot);
  }
  return progress;
}

}  // namespace quillori::engine
