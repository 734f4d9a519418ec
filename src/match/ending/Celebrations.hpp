#pragma once

#include "engine/Scope.hpp"

// Both run until their scope closes and answer the group that they draw in.
namespace quillori {
class App;
}

namespace quillori::match {

/// Twenty pieces a second flutter down from above the screen, in front of all else in the parent.
engine::Group showConfetti(engine::Scope& scope, App& app, const engine::Group& parent);
/// One rocket a second rises and bursts, in a parent whose origin is the content area's.
engine::Group showFireworks(engine::Scope& scope, App& app, const engine::Group& parent);

}  // namespace quillori::match
