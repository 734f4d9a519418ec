/*
 * Builds the card of a sheet over a shade, and writes what a sheet has "sent" to the outbox. The
 * constructor lays out head, body and foot from the card's upper edge downwards, then adds one
 * button or two. Nothing here closes the sheet: the buttons and the back key only run the caller's
 * handlers, which have to close the scope.
 */
#include "app/Sheet.hpp"

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Lifecycle.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"

namespace quillori {
namespace {

using engine::Color;

constexpr float kMargin = 16;
constexpr float kWidth = Sheet::kInnerWidth + 2 * kMargin;
constexpr float kHead = 62;
constexpr float kButtonHeight = 40;
// The button row with a margin above and below it: 40 + 2 * 16 = 72.
constexpr float kFoot = kButtonHeight + 2 * kMargin;
constexpr float kGap = 8;
constexpr float kRise = 24;

constexpr Color kPaper = Color::hex(0xF7F9FB);
constexpr Color kRule = Color::hex(0xD5DCE3);
constexpr Color kMuted = Color::hex(0x5D6B78);
constexpr engine::TextStyle kNotice{
    .font = engine::Font::Regular, .size = 12, .color = kMuted, .fitWidth = Sheet::kInnerWidth};

}  // namespace

Sheet::Sheet(engine::Scope& scope, App& app, SheetOptions options) {
  const data::ScreenTexts& t = app.texts().TEXT;
  app.engine.cancelTouch();
  app.engine.dismissKeyboard();
  // The same handler goes to the cancel button further down, so it must not be moved out of the
  // options here.
  app.lifecycle->takeBackKey(scope, options.onCancel);

  const engine::Group cover = scope.group(app.engine.sheets());
  widgets::createShade(app, cover, 0.55F);
  // With the default room of 100 this is 62 + 100 + 72 = 234.
  const float height = kHead + options.height + kFoot;
  const float top = app.metrics.HH - height / 2;
  // The card starts 24 below its place and rises to it, so the transition must end at `top`.
  const engine::Group card = cover.addGroup({.x = app.metrics.HW, .y = top + kRise});
  scope.transition(card, {.y = top, .time = 160ms, .easing = engine::Easing::OutCubic});

  card.addRoundedRect({kWidth, height}, 14, kPaper, {.anchor = engine::kTop});
  card.addText(options.title, kHeading, {.y = 21});
  card.addText(t.STANDIN.notice, kNotice, {.y = 40});
  card.addRect({kWidth, 1}, kRule, {.y = kHead - kGap});
  body_ = card.addGroup({.y = kHead});

  const bool isChoice = !options.confirm.empty();
  // Two buttons share the width: each is (256 - 8) / 2 = 124 wide with its middle 66 from the
  // centre, which leaves the gap of 8 between them. A single one takes all 256, and its offset
  // becomes 0.
  const engine::Size size{isChoice ? (kInnerWidth - kGap) / 2 : kInnerWidth, kButtonHeight};
  const float x = (kInnerWidth - size.width) / 2;
  const float y = height - kFoot / 2;
  addButton(card, options.cancel.empty() ? std::string_view(t.BTNCANCEL.text) : options.cancel, size,
            {.x = -x, .y = y, .id = "sheetCancel"}, options.onCancel, kMuted);
  // Without a caption `onConfirm` is never used, and confirmButton() gives a default-made handle.
  if (!isChoice) return;
  confirm_ =
      addButton(card, options.confirm, size, {.x = x, .y = y, .id = "sheetConfirm"}, options.onConfirm);
}

engine::Button Sheet::addButton(const engine::Group& parent, std::string_view caption, engine::Size size,
                                const engine::Placement& at, std::function<void()> onRelease, Color face) {
  const auto button = engine::Button::create(parent, {.size = size, .onRelease = std::move(onRelease)}, at);
  button.addRoundedRect(size, 10, face);
  button.addText(caption, {.size = 16, .fitWidth = size.width - 2 * kGap});
  return button;
}

bool writeToOutbox(const App& app, std::string_view kind, std::string_view contents,
                   const std::filesystem::path& attachment) {
  const std::string stamp = formats::formatLocalTime(app.engine.wallTime(), "%Y%m%d-%H%M%S");
  try {
    std::filesystem::path file;
    // The stamp is exact only to the second, so the count tells apart files of one kind written
    // within the same second. The empty path forces the first round.
    for (int count = 1; file.empty() || std::filesystem::exists(file); ++count) {
      file = app.engine.areas().documents / "outbox" / fmt::format("{}-{}-{}.txt", stamp, kind, count);
    }
    if (!attachment.empty()) {
      // Copying does not create folders, so the outbox must exist first.
      create_directories(file.parent_path());
      // The copy takes the text file's name with its own extension, which keeps the two together.
      copy_file(attachment, std::filesystem::path(file).replace_extension(attachment.extension()),
                std::filesystem::copy_options::overwrite_existing);
    }
    // Written after the attachment, so a copy that fails leaves no text file behind. Filesystem
    // errors are runtime errors too, and end in the handler below.
    engine::replaceFile(file, contents);
    return true;
  } catch (const std::runtime_error& error) {
    app.engine.log(error.what());
    return false;
  }
}

}  // namespace quillori
