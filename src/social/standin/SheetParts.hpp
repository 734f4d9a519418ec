#pragma once

#include <memory>
#include <utility>

#include "app/Sheet.hpp"
#include "engine/Showing.hpp"
#include "engine/widgets/TextField.hpp"

// What the social stand-ins' sheets share.
namespace quillori {

inline constexpr float kSheetFieldHeight = 34;
inline constexpr float kSheetDisabledAlpha = 0.45F;
inline constexpr engine::Color kSheetRule = engine::Color::hex(0xB9C4CF);

/// Opens a `View(scope, arguments...)` that lasts until it closes its own scope, or `owner` closes.
template <class View, class... Arguments>
void openSheet(engine::Scope& owner, Arguments&&... arguments) {
  const auto showing = std::make_shared<engine::Showing<View>>(owner);
  showing->open(std::forward<Arguments>(arguments)...);
  owner.onClose([showing] {});
}

/// A framed field whose upper edge lies at `top`, as wide as the sheet unless the options give a size.
engine::TextField addSheetField(const engine::Group& body, std::string_view id, float top,
                                engine::TextFieldOptions options, float x = 0);

/// An empty line for what has gone wrong.
engine::Text addProblemLine(const engine::Group& body, float y);

}  // namespace quillori
