/*
 * Loads Vaku's skeleton by pose, and leaves his stepping and a sound's end to the caller's scope.
 */
#include "match/panels/Mascot.hpp"

#include <array>

#include <fmt/format.h>

#include "data/layout/Ending.hpp"

namespace quillori::match {

engine::Skeleton createVaku(const engine::Group& parent, VakuPose pose, const engine::Placement& at) {
  // In the order of VakuPose, whose number is the index: Thumb is 3 and gives anim_thumb.json.
  constexpr std::array kNames{"win", "lose", "draw", "thumb", "steal", "quillori"};
  const std::string_view folder = data::ENDING::SKELETONDIR;
  return engine::Skeleton::create(
      parent, fmt::format("{}anim_{}.json", folder, kNames[static_cast<int>(pose)]), folder, at);
}

void animateVaku(engine::Scope& scope, const engine::Skeleton& vaku) {
  scope.onFrame([vaku](engine::Duration elapsed) { vaku.step(elapsed); });
}

void playTwice(engine::Scope& scope, SoundEffects& audio, SoundEffects::Effect effect) {
  // The sound starts as this handler is made; 1 counts the repeat alone.
  scope.onClose([&audio, channel = audio.playLooped(effect, 1)] { audio.stopLooped(channel); });
}

}  // namespace quillori::match
