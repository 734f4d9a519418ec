#pragma once

#include "app/SoundEffects.hpp"
#include "engine/Scope.hpp"
#include "engine/Skeleton.hpp"

// Vaku, as the panels show him.
namespace quillori::match {

enum class VakuPose { Win, Lose, Draw, Thumb, Steal, Quillori };

/// Over the steal banner and the great word's panel Vaku is drawn at this share of the size they give him.
inline constexpr float kBannerVakuScale = 0.65F;

/// He stands still until animateVaku().
engine::Skeleton createVaku(const engine::Group& parent, VakuPose pose, const engine::Placement& at);
/// Plays the animation, looped, until the scope closes.
void animateVaku(engine::Scope& scope, const engine::Skeleton& vaku);

/// Plays a laugh or a jingle twice, unless the scope closes first.
void playTwice(engine::Scope& scope, SoundEffects& audio, SoundEffects::Effect effect);

}  // namespace quillori::match
