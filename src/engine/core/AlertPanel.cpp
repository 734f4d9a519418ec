/*
 * Lays an alert's panel out from the top down and learns its height only at the end. Title,
 * message and buttons go into one group at growing y; the last bottom edge gives the height, and
 * only then is the paper drawn, into a group that was added earlier and so lies beneath. Shifting
 * the contents up by half the height centres the panel. A press comes back to the caller as the
 * button's index.
 */
#include "engine/core/AlertPanel.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/widgets/Button.hpp"

namespace quillori::engine {
namespace {

constexpr float kWidth = 272;
constexpr float kRadius = 16;
constexpr float kMargin = 18;
constexpr float kInnerWidth = kWidth - 2 * kMargin;
constexpr float kGap = 8;
constexpr float kButtonHeight = 40;
constexpr float kButtonRadius = 11;
constexpr float kButtonLip = 2.5;
constexpr float kCaptionMargin = 8;
constexpr int kShadowLayers = 4;

constexpr Color kPaper = Color::hex(0xFFFAEE);
constexpr Color kShadow = Color::hex(0x000000, 0.07);
constexpr Color kButtonFace = Color::hex(0x0E8FA3);
constexpr Color kButtonEdge = Color::hex(0x096675);

constexpr TextStyle kTitle{
    .size = 20, .color = Color::hex(0x341B14), .wrapWidth = kInnerWidth, .fitHeight = 76};
constexpr TextStyle kMessage{.font = Font::Regular,
                             .size = 16,
                             .color = Color::hex(0x5B3420),
                             .wrapWidth = kInnerWidth,
                             .fitHeight = 220};
constexpr TextStyle kCaption{.size = 17};

/// Answers the y below it.
float addParagraph(const Group& panel, const std::string& text, const TextStyle& style, float top) {
  // A missing title or message takes no room, not even the gap.
  if (text.empty()) return top;
  return top + panel.addText(text, style, {.y = top, .anchor = kTop}).height() + kGap;
}

void addButton(const Group& panel, const std::string& caption, const Box& box, int index,
               const std::function<void(int)>& onAnswer) {
  const std::string id = "alertButton" + std::to_string(index);
  const Button button = Button::create(panel, {.size = box.size(), .onRelease = [=] { onAnswer(index); }},
                                       {.x = box.centre().x, .y = box.centre().y, .id = id});
  button.addRoundedRect(box.size(), kButtonRadius, kButtonEdge);
  // The face is shorter by the lip and raised by half of it, so the tops meet and 2.5 units of the
  // darker edge show below.
  button.addRoundedRect({box.width(), box.height() - kButtonLip}, kButtonRadius, kButtonFace,
                        {.y = -kButtonLip / 2});
  TextStyle style = kCaption;
  style.fitWidth = box.width() - 2 * kCaptionMargin;
  button.addText(caption, style, {.y = -kButtonLip / 2});
}

/// Two short captions stand side by side; anything else is stacked.
int columnsFor(const Engine& engine, const std::vector<std::string>& captions) {
  const auto fitsHalf = [&](const std::string& caption) {
    // The inner width is 236, so each half is 114 wide and leaves a caption at most 98.
    return engine.measureText(caption, kCaption).width <= (kInnerWidth - kGap) / 2 - 2 * kCaptionMargin;
  };
  return captions.size() == 2 && std::ranges::all_of(captions, fitsHalf) ? 2 : 1;
}

void addPaper(const Group& group, float height) {
  // The translucent layers overlap, from a spread of 6 down to 1.5, so the shadow darkens towards
  // the paper.
  for (int layer = kShadowLayers; layer > 0; --layer) {
    const float spread = 1.5f * layer;
    group.addRoundedRect({kWidth + 2 * spread, height + 2 * spread}, kRadius + spread, kShadow, {.y = 3});
  }
  group.addRoundedRect({kWidth, height}, kRadius, kPaper);
}

}  // namespace

void addAlertPanel(Scope& scope, const Group& parent, const Alert& alert,
                   const std::function<void(int)>& onAnswer) {
  const Group panel = parent.addGroup({.scale = 0.88, .alpha = 0.3});
  const Group paper = panel.addGroup();
  const Group contents = panel.addGroup();

  float bottom = addParagraph(contents, alert.title, kTitle, kMargin);
  bottom = addParagraph(contents, alert.message, kMessage, bottom);

  const int columns = columnsFor(scope.engine(), alert.buttons);
  // One column is 244 - 8 = 236 wide; two are 122 - 8 = 114 each, with left edges at -118 and 4.
  const float width = (kInnerWidth + kGap) / columns - kGap;
  const float firstTop = bottom + kGap;
  for (int index = 0; index < std::ssize(alert.buttons); ++index) {
    const float left = -kInnerWidth / 2 + (index % columns) * (width + kGap);
    const float top = firstTop + (index / columns) * (kButtonHeight + kGap);
    // Without buttons, bottom keeps the value that the text left.
    bottom = top + kButtonHeight;
    addButton(contents, alert.buttons[index], {left, top, left + width, bottom}, index, onAnswer);
  }

  const float height = bottom + kMargin;
  contents.setY(-height / 2);
  addPaper(paper, height);
  // Two transitions, since OutBack goes past its target on the way: that suits the scale, while
  // alpha must not exceed 1.
  scope.transition(panel, {.scale = 1, .time = 200ms, .easing = Easing::OutBack});
  scope.transition(panel, {.alpha = 1, .time = 90ms});
}

}  // namespace quillori::engine
