/*
 * Builds the two pieces shared by the sheets: a text field in a thin frame, and the line for
 * problems, empty until a sheet sets its text.
 */
#include "social/standin/SheetParts.hpp"

namespace quillori {

engine::TextField addSheetField(const engine::Group& body, std::string_view id, float top,
                                engine::TextFieldOptions options, float x) {
  if (options.size == engine::Size{}) options.size = {Sheet::kInnerWidth, kSheetFieldHeight};
  options.textColor = Sheet::kInk;
  const engine::Size size = options.size;
  const float y = top + size.height / 2;
  // Two larger each way than the field and added before it, so that one unit shows on every side
  // as a rim.
  body.addRoundedRect({size.width + 2, size.height + 2}, 7, kSheetRule, {.x = x, .y = y});
  return engine::TextField::create(body, std::move(options), {.x = x, .y = y, .id = id});
}

engine::Text addProblemLine(const engine::Group& body, float y) {
  return body.addText("", {.size = 13, .color = engine::Color::hex(0xB3261E), .fitWidth = Sheet::kInnerWidth},
                      {.y = y, .id = "sheetProblem"});
}

}  // namespace quillori
