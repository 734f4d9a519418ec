#pragma once

#include <functional>
#include <string_view>

#include "engine/Scope.hpp"

// Alerts that tell the player something or ask a question, worded by the caller.
namespace quillori {

class App;

namespace notices {

/// An alert whose one button says OK.
void show(App& app, engine::Scope& scope, std::string_view title, std::string_view message,
          std::function<void()> onClose = {});
/// An alert with the buttons Yes and No, in that order.
void askYesNo(App& app, engine::Scope& scope, std::string_view title, std::string_view message,
              std::function<void()> onYes, std::function<void()> onNo = {});

}  // namespace notices
}  // namespace quillori
