/*
 * Builds display objects from layout records: each function takes size, picture and text from the
 * record, and position from the placement, then adds the object to the parent group. Buttons and
 * switches also take the record's id, and a button wraps its caller's callbacks to add the press
 * sound and the acceptance test. Backgrounds and shades are centred on the screen, sized to cover
 * it, and block touches to what lies beneath.
 */
#include "app/Widgets.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/SoundEffects.hpp"
#include "data/layout/Default.hpp"

namespace quillori::widgets {
namespace {

using engine::Group;
using engine::Placement;

Placement withId(Placement at, std::string_view id) {
  // An id given by the caller wins over the record's.
  if (at.id.empty()) at.id = id;
  return at;
}

}  // namespace

engine::Image createImage(const Group& parent, const data::Picture& picture, const Placement& at) {
  return parent.addImage(picture.IMG, sizeOf(picture), at);
}

engine::Sprite createSprite(const Group& parent, const data::SheetRecord& sheet, const Placement& at) {
  return parent.addSprite({sheet.IMG, sizeOf(sheet), {sheet.WFRAME, sheet.HFRAME}}, at);
}

engine::Text createText(const Group& parent, const data::TextRecord& record, const Placement& at,
                        const TextLook& look) {
  return createText(parent, record.text, record, at, look);
}

engine::Text createText(const Group& parent, std::string_view words, const data::TextRecord& record,
                        const Placement& at, const TextLook& look) {
  // Exactly one of the two widths is passed on and the other is 0: the record's width either
  // breaks the text into lines or limits how wide it is drawn.
  return parent.addText(words,
                        {.font = look.font,
                         .size = record.size,
                         .color = look.color,
                         .embossed = look.embossed,
                         .wrapWidth = look.wrap ? record.width : 0,
                         .fitWidth = look.wrap ? 0 : record.width,
                         .align = look.align},
                        at);
}

Group createLines(const Group& parent, Label label, const Placement& at, const TextLook& look,
                  float spacing) {
  // The total height is needed first, because the anchor decides how far above the block's origin
  // the first line starts.
  float height = 0;
  for (const data::TextRecord& line : label.lines) {
    height += line.size * spacing;
  }
  const Group block = parent.addGroup(at);
  // Two lines of size 20 at spacing 1.1 take 44. With an anchor of 0.5 the top is -22, and the
  // lines are centred at -11 and 11; with an anchor of 0 they are centred at 11 and 33.
  float top = -height * at.anchor.y;
  for (const data::TextRecord& line : label.lines) {
    createText(block, line, {.y = top + line.size * spacing / 2, .anchor = {at.anchor.x, 0.5}}, look);
    top += line.size * spacing;
  }
  return block;
}

engine::Button createButton(App& app, const Group& parent, const data::ButtonRecord& record,
                            const Placement& at, ButtonUse use) {
  // A missing test counts as acceptance. Both callbacks below hold a copy and ask again each time,
  // so a button that sounded on the press still does nothing if the answer has turned false by the
  // release.
  const auto accepted = [accepts = std::move(use.accepts)] { return !accepts || accepts(); };
  // Holds the application by reference, so it must outlive the button.
  const auto onTouch = [&app, accepted, silent = use.silent, next = use.onTouch](const engine::Touch& touch) {
    if (touch.phase == engine::Phase::Began && !silent && accepted()) {
      app.soundEffects->play(SoundEffects::kPressButton);
    }
    // Outside the test above, so the caller's listener also hears touches that are not accepted,
    // and those of a silent button.
    if (next) next(touch);
  };
  const auto onRelease = [accepted, act = std::move(use.onRelease)] {
    if (act && accepted()) act();
  };
  const auto button = engine::Button::create(parent,
                                             {.picture = record.DEFAULTFILE,
                                              .pressedPicture = record.OVERFILE,
                                              .size = sizeOf(record),
                                              .onTouch = onTouch,
                                              .onRelease = onRelease},
                                             withId(at, record.ID));
  // A button's face lies a little above its middle, over its shadow.
  constexpr Placement kOnFace{.y = -1};
  // A caption from the caller replaces the record's own label; with neither, the button shows only
  // its picture. The caption is a view, so its lines are read here and not kept.
  if (!use.caption.lines.empty()) {
    createLines(button, use.caption, kOnFace);
  } else if (!record.LABEL.empty()) {
    button.addText(record.LABEL, {.size = record.FONTSIZE, .embossed = true, .fitWidth = record.W}, kOnFace);
  }
  return button;
}

engine::Switch createButtonSwitch(const Group& parent, const data::SwitchRecord& record, const Placement& at,
                                  std::function<void(bool on)> onPress, bool radio) {
  return engine::Switch::create(parent,
                                {.sheet = {record.IMG, sizeOf(record), {record.WFRAME, record.HFRAME}},
                                 .frameOff = record.OFFFRAME,
                                 .frameOn = record.ONFRAME,
                                 .radio = radio,
                                 .onPress = std::move(onPress)},
                                withId(at, record.ID));
}

engine::TextField createTextBox(const Group& parent, const data::TextBoxRecord& record, const Placement& at,
                                engine::TextFieldOptions options) {
  // Size, font size and the multiline flag are overwritten whatever the caller set; the other
  // options pass through.
  options.size = sizeOf(record);
  options.fontSize = record.FONTSIZE;
  options.multiline = true;
  return engine::TextField::create(parent, std::move(options), at);
}

Placement centre(const App& app) {
  return {.x = app.metrics.HW, .y = app.metrics.HH};
}

engine::Image createBackground(const App& app, const Group& parent) {
  // Notch and language are read once, at this call: a background that is already up keeps its
  // picture when the language changes.
  return createBackground(
      app, parent, data::DEFAULT::backgroundFor(app.metrics.isNotched, app.player.selection.appLanguage));
}

engine::Image createBackground(const App& app, const Group& parent, const data::Picture& picture) {
  const engine::Size screen = app.engine.device().screen;
  Placement at = centre(app);
  // The larger ratio covers both directions, and the 1 keeps the picture from shrinking. A 320 by
  // 480 picture on a 360 by 480 screen has ratios 1.125 and 1, so it is drawn at 1.125 and
  // overlaps in height.
  at.scale = std::max({1.F, screen.width / picture.W, screen.height / picture.H});
  const engine::Image background = createImage(parent, picture, at);
  background.blockTouches();
  return background;
}

engine::Object createShade(const App& app, const Group& parent, float alpha) {
  // Makes the rectangle larger than the screen by 8 in each direction, so that no edge of it
  // shows.
  constexpr float kOverlap = 8;
  const engine::Size screen = app.engine.device().screen;
  Placement at = centre(app);
  at.alpha = alpha;
  const engine::Object shade =
      parent.addRect({screen.width + kOverlap, screen.height + kOverlap}, engine::kBlack, at);
  shade.blockTouches();
  return shade;
}

Group createScreen(const App& app, engine::Scope& scope) {
  // The scope owns the group, so the background and whatever the caller adds go with it.
  const Group screen = scope.group(app.layers.screens);
  createBackground(app, screen);
  return screen;
}

}  // namespace quillori::widgets
