#pragma once

#include <functional>

#include "engine/Alert.hpp"
#include "engine/Scope.hpp"

namespace quillori::engine {

/// Pops up an alert's panel, centred on the parent's origin. Its buttons have the ids "alertButton0" and on.
void addAlertPanel(Scope& scope, const Group& parent, const Alert& alert,
                   const std::function<void(int button)>& onAnswer);

}  // namespace quillori::engine
