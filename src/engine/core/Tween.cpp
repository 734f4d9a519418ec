/*
 * Moves an object's properties from their values at begin() to the targets of the transition.
 * begin() records a track for each target that is set, and showAt() works out the eased progress
 * once and applies it to all tracks. begin() must come first, since progress is counted from the
 * time it stores.
 */
#include "engine/core/Tween.hpp"

#include <cmath>

namespace quillori::engine {

Tween::Tween(Object object, Transition transition)
    : object_(std::move(object)), transition_(std::move(transition)) {
  tag = transition_.tag;
  transition_.tag = {};
  // progressAt() divides by the time, so an endless tween needs at least 1 ms; for a finite one
  // the check for its end comes before the division.
  transition_.time = std::max(transition_.time, endless() ? 1ms : 0ms);
  if (!endless()) transition_.iterations = std::max(transition_.iterations, 1);
}

void Tween::begin(Duration now) {
  began_ = now;
  const auto track = [this](std::optional<float> to, float from, void (*set)(const Object&, float)) {
    if (to) tracks_.push_back({set, from, *to});
  };
  const Transition& to = transition_;
  track(to.x, object_.x(), [](const Object& o, float value) { o.setX(value); });
  track(to.y, object_.y(), [](const Object& o, float value) { o.setY(value); });
  // An axis's own target wins over `scale`. Each setter reads the other axis afresh, so the two
  // tracks do not undo each other.
  track(to.xScale ? to.xScale : to.scale, object_.scale().x,
        [](const Object& o, float value) { o.setScale(value, o.scale().y); });
  track(to.yScale ? to.yScale : to.scale, object_.scale().y,
        [](const Object& o, float value) { o.setScale(o.scale().x, value); });
  track(to.rotation, object_.rotation(), [](const Object& o, float value) { o.setRotation(value); });
  track(to.alpha, object_.alpha(), [](const Object& o, float value) { o.setAlpha(value); });
  if (to.width || to.height) {
    const Size size = object_.size();
    track(to.width, size.width, [](const Object& o, float value) { o.setWidth(value); });
    track(to.height, size.height, [](const Object& o, float value) { o.setHeight(value); });
  }
}

void Tween::showAt(Duration now) {
  const float progress = progressAt(now);
  for (const Track& track : tracks_) {
    track.set(object_, std::lerp(track.from, track.to, progress));
  }
  if (transition_.onProgress) transition_.onProgress(progress);
}

float Tween::progressAt(Duration now) const {
  // An even number of bounced runs ends where it began, hence 0.
  if (!endless() && now >= end()) return transition_.bounce && transition_.iterations % 2 == 0 ? 0 : 1;
  const Duration elapsed = now - began_;
  const float share = static_cast<float>((elapsed % transition_.time).count()) / transition_.time.count();
  // With a time of 200 ms, 250 ms is 0.25 into run 1, which is odd, so a bounce eases 0.75
  // instead.
  const bool backward = transition_.bounce && elapsed / transition_.time % 2 == 1;
  return ease(transition_.easing, backward ? 1 - share : share);
}

}  // namespace quillori::engine
