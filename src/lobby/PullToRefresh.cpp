/*
 * Shows how far the lobby is pulled down and starts the refresh. The drag fades in one picture;
 * past the threshold a second one replaces it and turns, and the touch sheet goes up. While
 * timerSpin_ is active, further pulling changes nothing. A release that refreshes leaves the
 * spinner turning, for stopRefreshSpinner to end.
 */
#include "lobby/PullToRefresh.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Lifecycle.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Overlays.hpp"

namespace quillori {

PullToRefresh::PullToRefresh(engine::Scope& scope, App& app, const engine::Group& parent,
                             std::function<void()> onRefresh)
    : scope_(scope),
      onRefresh_(std::move(onRefresh)),
      fadeLength_(app.metrics.refreshPullDistance()),
      threshold_(fadeLength_ + 20) {
  spinner_ = parent.addGroup({.x = app.metrics.HW, .y = app.headerBar->bottom() + data::PULLSPINNER.H / 2});
  pullFrame_ = widgets::createImage(spinner_, data::PULLSPINNER[1], {.alpha = 0});
  turningFrame_ = widgets::createImage(spinner_, data::PULLSPINNER[2], {.alpha = 0});

  touchSheet_ = scope.own(widgets::createShade(app, app.layers.overlays, data::kTouchAlpha));
  touchSheet_.setId("disableRect1");
  touchSheet_.setVisible(false);
  app.lifecycle->answerBackKey(scope, touchSheet_);
}

void PullToRefresh::onDrag(const engine::Touch& touch, float offset) {
  if (touch.phase == engine::Phase::Began) return;

  if (touch.phase == engine::Phase::Moved) {
    follow(offset);
  } else if (touch.phase == engine::Phase::Ended && offset > threshold_) {
    // Starts the turning if no Moved phase has passed the threshold yet; otherwise it returns at
    // once.
    follow(offset);
    onRefresh_();
  } else {
    shrinkAway();
  }
}

void PullToRefresh::follow(float offset) {
  if (timerSpin_.active()) return;

  const bool farEnough = offset > threshold_;
  // Stops a shrink left from the last pull, which would end by hiding the spinner during this one.
  scope_.cancel(spinner_);
  spinner_.setScale(1);
  spinner_.setVisible(true);
  // With a fadeLength_ of 80 the threshold is 100: a pull of 40 gives alpha 0.5, and one from 80
  // to 100 stays opaque.
  pullFrame_.setAlpha(farEnough ? 0 : std::clamp(offset / fadeLength_, 0.F, 1.F));
  turningFrame_.setAlpha(farEnough ? 1 : 0);
  if (!farEnough) return;

  touchSheet_.setVisible(true);
  timerSpin_ = scope_.every(200ms, [this] { spinner_.setRotation(spinner_.rotation() + 30); });
}

void PullToRefresh::stopRefreshSpinner() {
  if (timerSpin_.active()) return shrinkAway();
  touchSheet_.setVisible(false);
  scope_.cancel(spinner_);
  spinner_.setScale(0);
  putAway();
}

void PullToRefresh::shrinkAway() {
  timerSpin_.cancel();
  touchSheet_.setVisible(false);
  scope_.cancel(spinner_);
  scope_.transition(spinner_, {.scale = 0, .time = 100ms, .onComplete = [this] { putAway(); }});
}

void PullToRefresh::putAway() {
  spinner_.setVisible(false);
  spinner_.setRotation(0);
}

}  // namespace quillori
