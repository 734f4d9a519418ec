#pragma once

#include "engine/Display.hpp"

namespace quillori {

namespace data {
struct ScreenTexts;
}

/// Draws a help page, counted from 0, around the group's origin: its picture, the example cards, and the
/// titles, balloons and captions in the language of the texts.
void drawHelpPage(const engine::Group& parent, int page, const data::ScreenTexts& texts);

}  // namespace quillori
