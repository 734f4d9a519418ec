#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "data/Constants.hpp"
#include "data/Records.hpp"
#include "data/TextRecord.hpp"
#include "engine/Scope.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/Switch.hpp"
#include "engine/widgets/TextField.hpp"

namespace quillori {

class App;

constexpr engine::Color colorOf(data::Colour colour) {
  return {colour.R, colour.G, colour.B, colour.A};
}

/// The size of any layout record.
constexpr engine::Size sizeOf(const auto& record) {
  return {record.W, record.H};
}

constexpr engine::Mask maskOf(const data::Picture& picture, engine::Point offset = {}) {
  return {picture.IMG, sizeOf(picture), offset};
}

/// How a text record is drawn. By default it is a caption: bold, white and embossed.
struct TextLook {
  engine::Color color = engine::kWhite;
  engine::Font font = engine::Font::Bold;
  bool embossed = true;
  /// Breaks the text at the record's width, where it would otherwise be shrunk to it.
  bool wrap = false;
  engine::Align align = engine::Align::Center;
};

inline constexpr TextLook kPlainWhite{.embossed = false};
/// Dark brown, for panels.
inline constexpr TextLook kOnPanel{.color = colorOf(data::kPanelTextColour), .embossed = false};
inline constexpr TextLook kOnPanelRegular{kOnPanel.color, engine::Font::Regular, false};

/// A view of one text record or of several, for the call that it is passed to.
struct Label {
  Label() = default;
  Label(const data::TextRecord& record) : lines(&record, 1) {}
  Label(const data::Paragraph& paragraph) : lines(paragraph) {}
  template <std::size_t Count>
  Label(const data::Lines<Count>& records) : lines(records) {}

  std::span<const data::TextRecord> lines;
};

/// What a button says and does. It sounds when it is pressed and acts when it is released.
struct ButtonUse {
  Label caption;
  std::function<void()> onRelease;
  /// While this answers false, the button neither sounds nor acts.
  std::function<bool()> accepts;
  /// Gets every phase, accepted or not.
  engine::TouchListener onTouch;
  bool silent = false;
};

/// Turns layout and text records into display objects. An object's id is its record's unless `at` gives one.
///
///     widgets::createButton(app, panel, BTNOK, {.y = 60}, {.caption = t.BTNOK, .onRelease = [this] {
///     close(); }});
namespace widgets {

engine::Image createImage(const engine::Group& parent, const data::Picture& picture,
                          const engine::Placement& at = {});
engine::Sprite createSprite(const engine::Group& parent, const data::SheetRecord& sheet,
                            const engine::Placement& at = {});

/// The text stays fitted to the record's width when it is changed.
engine::Text createText(const engine::Group& parent, const data::TextRecord& record,
                        const engine::Placement& at = {}, const TextLook& look = {});
/// Other words in a record's size and width.
engine::Text createText(const engine::Group& parent, std::string_view words, const data::TextRecord& record,
                        const engine::Placement& at = {}, const TextLook& look = {});
/// One line under the other, placed as one block by `at.anchor`: kLeft also aligns them on the left. Each
/// line takes `spacing` times its font size.
engine::Group createLines(const engine::Group& parent, Label label, const engine::Placement& at = {},
                          const TextLook& look = {}, float spacing = 1.1F);

engine::Button createButton(App& app, const engine::Group& parent, const data::ButtonRecord& record,
                            const engine::Placement& at, ButtonUse use);
/// A radio switch, off at first; with `radio` false a press also turns it off.
engine::Switch createButtonSwitch(const engine::Group& parent, const data::SwitchRecord& record,
                                  const engine::Placement& at, std::function<void(bool on)> onPress,
                                  bool radio = true);
/// A text field of several lines.
engine::TextField createTextBox(const engine::Group& parent, const data::TextBoxRecord& record,
                                const engine::Placement& at, engine::TextFieldOptions options = {});

/// The centre of the screen.
engine::Placement centre(const App& app);
// These three cover the whole screen from a parent that lies at the origin, and take every touch.
engine::Image createBackground(const App& app, const engine::Group& parent);
/// The picture is enlarged where the screen is larger.
engine::Image createBackground(const App& app, const engine::Group& parent, const data::Picture& picture);
/// Black; with data::kTouchAlpha it cannot be seen.
engine::Object createShade(const App& app, const engine::Group& parent, float alpha = data::kDarkShadowAlpha);
/// A group in the layer of screens, with the usual background, that goes when the scope closes.
engine::Group createScreen(const App& app, engine::Scope& scope);

}  // namespace widgets
}  // namespace quillori
