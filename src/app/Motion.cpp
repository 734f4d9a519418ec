/*
 * Runs scale animations as chains of transitions on a scope. popIn() and zoomIn() go through
 * growIn(), and popOut() through shrinkAway(); both of these hand popTo() a peak and an end scale,
 * which become two steps for animate(). animate() starts one step at a time, the next from the
 * completion of the one before.
 */
#include "app/Motion.hpp"

#include <chrono>
#include <utility>

namespace quillori {

namespace {

void popTo(engine::Scope& scope, const engine::Object& object, float scale, Pop pop,
           std::function<void()> onComplete) {
  animate(scope, object,
          {{.scale = pop.peak, .time = pop.toPeak, .delay = pop.delay},
           {.scale = scale, .time = pop.toEnd, .onComplete = std::move(onComplete)}});
}

}  // namespace

void animate(engine::Scope& scope, const engine::Object& object, std::vector<engine::Transition> steps) {
  if (steps.empty()) return;
  engine::Transition step = std::move(steps.front());
  steps.erase(steps.begin());
  // The object is copied but the scope is held by reference, so this callback must not outlive the
  // scope.
  step.onComplete = [&scope, object, rest = std::move(steps), onComplete = std::move(step.onComplete)] {
    // In this order, a callback that closes the scope also ends the rest.
    animate(scope, object, rest);
    if (onComplete) onComplete();
  };
  scope.transition(object, std::move(step));
}

void growIn(engine::Scope& scope, const engine::Object& object, Pop pop, std::function<void()> onComplete) {
  object.setScale(kTiny);
  popTo(scope, object, 1, pop, std::move(onComplete));
}

void shrinkAway(engine::Scope& scope, const engine::Object& object, Pop pop,
                std::function<void()> onComplete) {
  scope.cancel(object);
  popTo(scope, object, kTiny, pop, std::move(onComplete));
}

namespace {

void popIn(engine::Scope& scope, const engine::Object& object, float peak, std::function<void()> onComplete) {
  // Without this, a popOut() still under way would hide the object after it had opened again.
  scope.cancel(object);
  object.setVisible(true);
  growIn(scope, object, {.toPeak = 200ms, .toEnd = 100ms, .peak = peak}, std::move(onComplete));
}

}  // namespace

void popIn(engine::Scope& scope, const engine::Object& object, std::function<void()> onComplete) {
  popIn(scope, object, kPopUpOvershoot, std::move(onComplete));
}

void zoomIn(engine::Scope& scope, const engine::Object& object, std::function<void()> onComplete) {
  popIn(scope, object, kOvershoot, std::move(onComplete));
}

void popOut(engine::Scope& scope, const engine::Object& object, std::function<void()> onComplete) {
  shrinkAway(scope, object, {.toPeak = 100ms, .toEnd = 200ms}, [object, onComplete = std::move(onComplete)] {
    // Hidden first, so the return to full size is not seen; the callback comes last and may show
    // the object again.
    object.setVisible(false);
    object.setScale(1);
    if (onComplete) onComplete();
  });
}

engine::Task spin(engine::Scope& scope, const engine::Object& object, float step) {
  // A smaller step means a longer turn: 30 gives 300 ms * 12 = 3600 ms. It must be above zero,
  // being the divisor.
  constexpr float kFullTurn = 360;
  return scope.transition(object, {.rotation = object.rotation() + kFullTurn,
                                   .time = std::chrono::round<engine::Duration>(300ms * (kFullTurn / step)),
                                   .iterations = engine::kForever});
}

}  // namespace quillori
