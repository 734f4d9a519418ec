#pragma once

#include "app/Widgets.hpp"

// What the store and the pop-ups draw alike.
namespace quillori {

/// A button that says "Buy now", above the price if one is known.
void addBuyButton(App& app, const engine::Group& parent, const data::ButtonRecord& record,
                  const engine::Placement& at, std::string_view price, ButtonUse use);

/// Premium's panel with its texts and its button, around the origin of `parent`.
void addPremiumBar(App& app, const engine::Group& parent, std::string_view buttonId, std::string_view price,
                   ButtonUse use);

}  // namespace quillori
