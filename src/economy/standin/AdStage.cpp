/*
 * Plays advertisements that load() has marked as loaded, one at a time on a cover over the whole
 * screen. show() spends the mark, builds the cover in shown_, has the application suspended and
 * reports Appeared. The close button, the back key and the end of a video lead to close(), which
 * reports Gone, closes shown_ and resumes the application. The listener hears of a step through
 * report(), after the current call has returned.
 */
#include "economy/standin/AdStage.hpp"

#include "app/App.hpp"
#include "app/Lifecycle.hpp"
#include "app/Sheet.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/AccountMenu.hpp"
#include "data/layout/Ending.hpp"
#include "data/layout/Table.hpp"
#include "engine/Skeleton.hpp"
#include "services/Backend.hpp"

namespace quillori {
namespace {

using services::AdType;

constexpr auto kVideoLength = 6s;
/// Positions in TABLE::BG.
constexpr int kBeach = 5;
constexpr int kSunset = 9;
constexpr float kBarHeight = 52;
constexpr float kMargin = 12;
constexpr engine::Size kCloseButton{84, 34};
constexpr engine::Size kProgress{240, 6};

void addCaption(const engine::Group& page, std::string_view words, float size, float y) {
  constexpr float kWidth = 280;
  page.addRoundedRect({kWidth + kMargin, 2.4F * size}, kMargin, Sheet::kInk, {.y = y, .alpha = 0.8F});
  page.addText(words, {.size = size, .fitWidth = kWidth - kMargin}, {.y = y});
}

/// Says what this is, across the top of the screen.
void addBar(const App& app, const engine::Group& cover, std::string_view closeCaption,
            std::function<void()> onClose) {
  const data::StandInTexts& t = app.texts().TEXT.STANDIN;
  const engine::Box screen = app.engine.device().screenBox();
  const float inset = app.metrics.topInset;
  const float y = screen.top + inset + kBarHeight / 2;
  // What the close button and three margins leave: one margin left of the text, one between it and
  // the button, one right of the button. On a screen 320 wide that is 320 - 84 - 36 = 200.
  const float width = screen.width() - kCloseButton.width - 3 * kMargin;
  cover.addRect({screen.width(), inset + kBarHeight}, Sheet::kInk,
                {.y = screen.top, .anchor = engine::kTopLeft});
  cover.addText(t.advertisement, {.size = 17}, {.x = kMargin, .y = y - 8, .anchor = engine::kLeft});
  cover.addText(t.notice, {.font = engine::Font::Regular, .size = 12, .fitWidth = width},
                {.x = kMargin, .y = y + 10, .anchor = engine::kLeft});
  Sheet::addButton(cover, closeCaption, kCloseButton,
                   {.x = screen.right - kMargin - kCloseButton.width / 2, .y = y, .id = "adClose"},
                   std::move(onClose));
}

}  // namespace

AdStage::AdStage(App& app) : app_(app), scope_(app.scope.child()), shown_(scope_.child()) {}

void AdStage::load(AdType type, std::function<void(bool)> onLoaded) {
  app_.backend->send(
      scope_, services::Call("/ads/load"),
      [this, type, onLoaded = std::move(onLoaded)](const std::optional<services::Reply>& reply) {
        // No reply and a reply that is not ok count alike as nothing loaded; the caller is told
        // either way.
        const bool isLoaded = reply && reply->ok();
        if (isLoaded) loaded_.insert(type);
        onLoaded(isLoaded);
      });
}

void AdStage::show(AdType type, Listener listener) {
  if (loaded_.erase(type) == 0 || cover_) return report(listener, Step::Refused);
  const bool isVideo = type == AdType::RewardedVideo;
  const data::Texts& t = app_.texts();
  const auto leave = [this, listener] { close(listener); };
  // Only a video that runs to its end reports Watched, and does so ahead of Gone, so a listener
  // can settle the reward before it hears of the close. `leave` skips that step.
  const auto runOut = [this, listener] {
    report(listener, Step::Watched);
    close(listener);
  };
  cover_ = shown_.group(app_.engine.sheets(), {.id = isVideo ? "rewardedVideo" : "interstitial"});
  widgets::createBackground(app_, cover_,
                            data::TABLE::BG.on(app_.metrics.isNotched)[isVideo ? kSunset : kBeach]);
  const engine::Group page = cover_.addGroup(widgets::centre(app_));
  isVideo ? addVideo(page, runOut) : addInterstitial(page);
  addBar(app_, cover_, isVideo ? t.TEXT.STANDIN.skip : t.buttons.close, leave);
  app_.lifecycle->takeBackKey(shown_, leave);
  // The caller is in the middle of something, which a real suspension would never interrupt.
  shown_.after(0ms, [this] {
    app_.lifecycle->onSystemEvent(engine::SystemEvent::Suspend);
    app_.engine.cancelTouch();
  });
  report(listener, Step::Appeared);
}

void AdStage::addInterstitial(const engine::Group& page) {
  widgets::createImage(page, data::ACCOUNTMENU::LOGO, {.y = -100, .scale = 0.8F});
  widgets::createImage(page, data::ACCOUNTMENU::VAKUVICTORY, {.y = 50, .scale = 1.3F});
  addCaption(page, app_.texts().TEXT.STANDIN.slogan, 20, 180);
}

void AdStage::addVideo(const engine::Group& page, std::function<void()> onEnd) {
  const std::string folder(data::ENDING::SKELETONDIR);
  const auto dancer =
      engine::Skeleton::create(page, folder + "anim_win.json", folder, {.y = 50, .scale = 0.85F});
  shown_.onFrame([dancer](engine::Duration elapsed) { dancer.step(elapsed); });
  addCaption(page, app_.texts().TEXT.STANDIN.watchToEnd, 16, 172);

  const engine::Placement start{.x = -kProgress.width / 2, .y = 206, .anchor = engine::kLeft};
  page.addRect(kProgress, Sheet::kInk, start);
  // The white bar is also the clock: it grows to the right from 0 to 240 units over six seconds,
  // and its completion calls onEnd. It runs in shown_, so closing the video early ends it without
  // that call.
  shown_.transition(page.addRect({0, kProgress.height}, engine::kWhite, start),
                    {.width = kProgress.width, .time = kVideoLength, .onComplete = std::move(onEnd)});
}

// The listener may belong to a callback that shown_ holds, so report() copies it before shown_
// closes, and it is not used after that.
void AdStage::close(const Listener& listener) {
  report(listener, Step::Gone);
  shown_.close();
  app_.lifecycle->onSystemEvent(engine::SystemEvent::Resume);
}

// Waits in scope_ rather than shown_, since close() closes shown_ straight after reporting Gone.
void AdStage::report(const Listener& listener, Step step) {
  scope_.after(0ms, [listener, step] { listener(step); });
}

}  // namespace quillori
