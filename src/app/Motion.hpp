#pragma once

#include <functional>
#include <vector>

#include "engine/Scope.hpp"

// How pop-ups and panels move: they grow past their size and settle, and shrink the same way.
namespace quillori {

/// The scale from which a panel grows and to which it shrinks.
inline constexpr float kTiny = 0.001F;
/// The scale that it passes through on the way.
inline constexpr float kOvershoot = 1.2F;
/// A pop-up that opens grows less far past its size.
inline constexpr float kPopUpOvershoot = 1.1F;

/// Runs transitions one after another.
void animate(engine::Scope& scope, const engine::Object& object, std::vector<engine::Transition> steps);

/// The two halves of a pop: to the peak, and from there to the end.
struct Pop {
  engine::Duration delay = 0ms;
  engine::Duration toPeak;
  engine::Duration toEnd;
  float peak = kOvershoot;
};

void growIn(engine::Scope& scope, const engine::Object& object, Pop pop,
            std::function<void()> onComplete = {});
/// Takes over from whatever still moves the object.
void shrinkAway(engine::Scope& scope, const engine::Object& object, Pop pop,
                std::function<void()> onComplete = {});

/// Shows a pop-up: it grows past its size in 200 ms and settles in 100 ms.
void popIn(engine::Scope& scope, const engine::Object& object, std::function<void()> onComplete = {});
/// The same for the pop-ups that zoom in over a shade (offers, another player's figures, a download): they
/// grow as far past their size as they do when they close.
void zoomIn(engine::Scope& scope, const engine::Object& object, std::function<void()> onComplete = {});
/// The reverse, after which the object is hidden and has its size again.
void popOut(engine::Scope& scope, const engine::Object& object, std::function<void()> onComplete = {});
/// Turns an object without end, by this many degrees every 300 ms.
engine::Task spin(engine::Scope& scope, const engine::Object& object, float step);

}  // namespace quillori
