#pragma once

#include "app/Motion.hpp"
#include "engine/Scope.hpp"
#include "match/Gate.hpp"

// What the table's panels have in common: how they pop, and how they keep the player waiting.
namespace quillori::match {

void holdUntilClosed(engine::Scope& scope, Gate& gate);

}  // namespace quillori::match
