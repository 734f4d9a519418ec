#include "app/Motion.hpp"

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

}  // namespace quillori
