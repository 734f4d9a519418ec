/*
 * Runs two coin effects on top of Particles, which owns the sprites, their transitions and the
 * completion of one effect at a time. A flight moves a coin along a curve step by step, leaving a
 * trail, and ends in a burst; the other effect is a burst alone. begin() has to come first,
 * because it makes the group that the sprites go into. The last spark of a burst to fade ends the
 * effect and calls the completion.
 */
#include "economy/CoinEffects.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Overlays.hpp"

namespace quillori {

using engine::Point;
using Range = Particles::Range;

namespace {

// The reach holds for each axis on its own, so the sparks end within a square of 160 by 160 around
// the start.
constexpr int kBurstReach = 80;
// Drawn as whole per cents and divided by 100 in emit(), which gives scales from 0.5 to 1.
constexpr Range kStartPercent{50, 100};
constexpr float kEndScale = 0.3F;

/// The segments of the coin's curve. It flies one of them in each frame.
constexpr int kCurveSteps = 30;
constexpr engine::Duration kStepTime = 1000ms / engine::kFramesPerSecond;
constexpr Range kSpinMs{50, 100};
constexpr Range kCoinLifeMs{500, 1500};

constexpr data::Picture kSpark = data::COINPARTICLE;

// A cubic Bézier curve: the weights add up to 1, t = 0 gives the first point and t = 1 the last.
// The two in between only pull on the curve; at t = 0.5 the weights are 0.125, 0.375, 0.375 and
// 0.125.
Point pointOn(const std::array<Point, 4>& curve, float t) {
  const float u = 1 - t;
  const std::array weights{u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
  Point point;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    point = point + Point{weights[i] * curve[i].x, weights[i] * curve[i].y};
  }
  return point;
}

/// How far the trail drifts along one axis: mostly back from where the coin is heading.
Range trailDrift(float step) {
  const int back = -static_cast<int>(step);
  // A step of -12 gives a range from -50 to 112, and a step of 12 one from -124 to 0. The low end
  // stays below the high end for either sign, as draw() needs.
  return step < 0 ? Range{-50, back + 100} : Range{back - 112, 0};
}

}  // namespace

Particles::Particles(App& app, const data::SheetRecord& sheet)
    : app_(app), sheet_(sheet), scope_(app.scope.child()) {}

void Particles::begin(const engine::Group& parent, std::function<void()> onComplete) {
  // Must come before the new completion is stored, since forceStop() empties onComplete_.
  forceStop(false);
  group_ = scope_.group(parent);
  onComplete_ = std::move(onComplete);
}

engine::Sprite Particles::addSprite(Point at, Range loopMs) {
  const engine::Sprite sprite = widgets::createSprite(group_, sheet_, {.x = at.x, .y = at.y});
  sprite.play({.count = sheet_.NUMFRAME, .time = engine::Duration(draw(loopMs))});
  return sprite;
}

void Particles::emit(Point from, Point to, Range loopMs, Range lifeMs, std::function<void()> onFaded) {
  const engine::Sprite particle = addSprite(from, loopMs);
  particle.setScale(draw(kStartPercent) / 100.F);
  const auto fade = [particle, onFaded = std::move(onFaded)] {
    // The sprite goes first, because onFaded may end the whole effect and close its scope.
    particle.remove();
    if (onFaded) onFaded();
  };
  scope_.transition(particle, {.x = to.x,
                               .y = to.y,
                               .scale = kEndScale,
                               .alpha = 0,
                               .time = engine::Duration(draw(lifeMs)),
                               .onComplete = fade});
}

void Particles::burst(Point from, Range count, Range loopMs, Range lifeMs) {
  constexpr Range kReach{-kBurstReach, kBurstReach};
  // The full number is set before the first spark starts, so the count cannot reach zero early. It
  // has to be at least 1: with no sparks, nothing would ever end the effect.
  fading_ = draw(count);
  for (int i = 0; i < fading_; ++i) {
    const Point to{from.x + draw(kReach), from.y + draw(kReach)};
    emit(from, to, loopMs, lifeMs, [this] {
      if (--fading_ == 0) forceStop(true);
    });
  }
}

void Particles::forceStop(bool complete) {
  scope_.close();
  // The completion is taken out before it runs. It can thus begin a new effect without having its
  // successor wiped, and a second stop does not call it again.
  const auto onComplete = std::exchange(onComplete_, {});
  if (complete && onComplete) onComplete();
}

int Particles::draw(Range range) {
  return app_.random.between(range.low, range.high);
}

CoinFlightEffect::CoinFlightEffect(App& app) : CoinFlight(app), particles_(app, data::FLYINGCOIN) {}

void CoinFlightEffect::start(const std::array<Point, 4>& curve, std::function<void()> onComplete,
                             const engine::Group& group) {
  particles_.begin(group, std::move(onComplete));
  curve_ = curve;
  coin_ = particles_.addSprite(curve.front(), kSpinMs);
  // Step 0 is where the coin already stands.
  flyTo(1);
}

void CoinFlightEffect::flyTo(int pathPoint) {
  // Step 30 brings the coin to the end of the curve, so the call with 31 swaps it for the burst
  // there.
  if (pathPoint > kCurveSteps) {
    coin_.remove();
    return particles_.burst(curve_.back(), {10, 25}, {50, 240}, kCoinLifeMs);
  }
  const Point from = coin_.position();
  // Without the cast the division would be one of whole numbers and give 0 until the last step.
  const Point to = pointOn(curve_, static_cast<float>(pathPoint) / kCurveSteps);
  const Point trail{from.x + particles_.draw(trailDrift(to.x - from.x)),
                    from.y + particles_.draw(trailDrift(to.y - from.y))};
  // No onFaded is given: the trail does not count towards the end of the effect.
  particles_.emit(from, trail, kSpinMs, kCoinLifeMs);
  // Each new trail sprite would otherwise lie over the coin.
  coin_.toFront();
  particles_.scope().transition(
      coin_,
      {.x = to.x, .y = to.y, .time = kStepTime, .onComplete = [this, pathPoint] { flyTo(pathPoint + 1); }});
}

// The single picture is passed off as a sheet of one frame. Particles keeps its own copy, so the
// temporary record may go.
CoinBurstEffect::CoinBurstEffect(App& app)
    : CoinBurst(app), particles_(app, {kSpark.W, kSpark.H, kSpark.IMG, kSpark.W, kSpark.H, 1}) {}

void CoinBurstEffect::start(Point from, std::function<void()> onComplete, const engine::Group& group) {
  particles_.begin(group, std::move(onComplete));
  particles_.burst(from, {20, 35}, {50, 50}, {1000, 1500});
}

}  // namespace quillori
