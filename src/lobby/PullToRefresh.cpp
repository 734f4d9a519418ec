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
      fadeLength_(app.metrics.MAXSCORELOADING()),
      threshold_(fadeLength_ + 20) {
  loading2Group_ =
      parent.addGroup({.x = app.metrics.HW, .y = app.headerBar->bottom() + data::LOADING2.H / 2});
  pullFrame_ = widgets::createImage(loading2Group_, data::LOADING2[1], {.alpha = 0});
  turningFrame_ = widgets::createImage(loading2Group_, data::LOADING2[2], {.alpha = 0});

  disableRect1_ = scope.own(widgets::createShade(app, app.mainGroup.overlays, data::TOUCHALPHA));
  disableRect1_.setId("disableRect1");
  disableRect1_.setVisible(false);
  app.lifecycle->answerBackKey(scope, disableRect1_);
}

void PullToRefresh::mainScrollListener(const engine::Touch& touch, float offset) {
  if (touch.phase == engine::Phase::Began) return;

  if (touch.phase == engine::Phase::Moved) {
    follow(offset);
  } else if (touch.phase == engine::Phase::Ended && offset > threshold_) {
    follow(offset);
    onRefresh_();
  } else {
    shrinkAway();
  }
}

void PullToRefresh::follow(float offset) {
  if (timerSpin_.active()) return;

  const bool farEnough = offset > threshold_;
  scope_.cancel(loading2Group_);
  loading2Group_.setScale(1);
  loading2Group_.setVisible(true);
  pullFrame_.setAlpha(farEnough ? 0 : std::clamp(offset / fadeLength_, 0.F, 1.F));
  turningFrame_.setAlpha(farEnough ? 1 : 0);
  if (!farEnough) return;

  disableRect1_.setVisible(true);
  timerSpin_ = scope_.every(200ms, [this] { loading2Group_.setRotation(loading2Group_.rotation() + 30); });
}

void PullToRefresh::hideLoading2Group() {
  if (timerSpin_.active()) return shrinkAway();
  disableRect1_.setVisible(false);
  scope_.cancel(loading2Group_);
  loading2Group_.setScale(0);
  putAway();
}

void PullToRefresh::shrinkAway() {
  timerSpin_.cancel();
  disableRect1_.setVisible(false);
  scope_.cancel(loading2Group_);
  scope_.transition(loading2Group_, {.scale = 0, .time = 100ms, .onComplete = [this] { putAway(); }});
}

void PullToRefresh::putAway() {
  loading2Group_.setVisible(false);
  loading2Group_.setRotation(0);
}

}  // namespace quillori
