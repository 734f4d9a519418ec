#include "app/Loading.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/Lifecycle.hpp"
#include "app/Motion.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/Overlays.hpp"

namespace quillori {
namespace {

using namespace data::LOADINGOVERLAY;
using widgets::createImage;

constexpr float kSpinStep = 30;
/// The same in every language.
constexpr std::string_view kSearching = "Searching for random player";
/// From the centre of the screen.
constexpr float kInfoY = data::LOADINGROTATO.H / 2 + 16;
constexpr float kCancelY = kInfoY + 40;
constexpr float kBarMargin = 34;
/// Sets the info text off from the pale sky of the background.
constexpr engine::Color kTrough = engine::Color::hex(0x341B14, 0.85F);

/// The turning sun with a picture at its heart, in a group at the centre of the screen.
engine::Group createSpinner(const App& app, engine::Scope& scope, const engine::Group& parent,
                            const data::Picture& heart) {
  const engine::Group spinner = parent.addGroup(widgets::centre(app));
  spin(scope, createImage(spinner, data::LOADINGROTATO), kSpinStep);
  createImage(spinner, heart);
  return spinner;
}

/// White on the bright beach, or over the letters of the dimmed table, the text needs a ground of its own.
void addInfo(const App& app, const engine::Group& parent, std::string_view info) {
  const engine::Text text = parent.addText(info, {.size = 16, .fitWidth = app.metrics.W - 40}, {.y = kInfoY});
  parent.addRoundedRect({text.width() + 24, 26}, 13, kTrough, {.y = kInfoY});
  text.toFront();
}

}  // namespace

LoadingOverlay::LoadingOverlay(App& app) : Module(app), scope_(app.scope.child()) {}

void LoadingOverlay::show(LoadingOptions options) {
  ++showCount_;
  if (!overlay_) {
    overlay_ = scope_.group(app_.layers.overlays, {.id = "loading1"});
    // The screen under it is waiting, and answers the back key itself.
    app_.lifecycle->answerBackKey(scope_, overlay_);
    widgets::createShade(app_, overlay_, 1);
    widgets::createBackground(app_, overlay_);
    createSpinner(app_, scope_, overlay_, BARONG);
  }
  overlay_.toFront();
  // Nothing may be typed into a field that cannot be seen.
  app_.engine.dismissKeyboard();
  if (options.onCancel) addCancelButton(std::move(options.onCancel));
  if (options.percentage) {
    if (!fill_) addProgressBar();
    setLoadingProgress(*options.percentage);
  }
}

void LoadingOverlay::hide() {
  scope_.close();
}

void LoadingOverlay::setLoadingProgress(int percentage) {
  percentage = std::clamp(percentage, 0, 100);
  fill_.setWidth(PROGRESSFILL.W * static_cast<float>(percentage) / 100);
  percentage_.setText(fmt::format("{}%", percentage));
}

void LoadingOverlay::addProgressBar() {
  const float bottom = app_.engine.device().screenBox().bottom - app_.metrics.bottomInset;
  const engine::Group bar = overlay_.addGroup({.x = app_.metrics.HW, .y = bottom - kBarMargin});
  const engine::Group masked = bar.addGroup();
  masked.setMask(maskOf(PROGRESSMASK));
  fill_ = createImage(masked, PROGRESSFILL, {.x = -PROGRESSFRAME.W / 2, .anchor = engine::kLeft});
  createImage(bar, PROGRESSFRAME);
  const engine::Placement onKnob{.y = -PROGRESSFRAME.H / 2 - 6};
  createImage(bar, PROGRESSKNOB, onKnob);
  percentage_ = bar.addText("", {.size = 9, .color = engine::kBlack}, onKnob);
}

void LoadingOverlay::addCancelButton(std::function<void()> onCancel) {
  search_.remove();
  search_ = overlay_.addGroup(widgets::centre(app_));
  addInfo(app_, search_, kSearching);
  const engine::Group holder = search_.addGroup({.y = kCancelY});
  const auto hideUnlessAbandoned = [holder](const engine::Touch& touch) {
    holder.setVisible(touch.phase == engine::Phase::Cancelled);
  };
  // The key presses the search's Cancel, in place of the screen's way back under the overlay.
  app_.lifecycle->answerBackKey(scope_, overlay_, onCancel);
  widgets::createButton(app_, holder, BTNCANCEL, {},
                        {.caption = app_.texts().TEXT.BTNCANCEL,
                         .onRelease = std::move(onCancel),
                         .onTouch = hideUnlessAbandoned});
}

BotThinking::BotThinking(App& app) : Module(app), scope_(app.scope.child()) {}

void BotThinking::show(rules::Level level, std::string_view botName) {
  hide();
  const engine::Group overlay = scope_.group(app_.layers.overlays, {.id = "loading2"});
  app_.lifecycle->answerBackKey(scope_, overlay);
  widgets::createShade(app_, overlay);
  const data::ScreenTexts& t = app_.texts().TEXT;
  addInfo(app_, createSpinner(app_, scope_, overlay, data::LOADINGBOT[static_cast<std::size_t>(level)]),
          fmt::format("{}{}{}", t.HUSH, botName, t.ISTHINKING));
}

}  // namespace quillori
