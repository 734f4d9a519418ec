/*
 * Turns a downward drag on the background into a sliding board and a spinner that grows clearer up
 * to the threshold, where the pull is armed and board touches are held. When the finger lifts,
 * either the mode takes over and the board stays down until release(), or release() runs at once.
 */
#include "match/board/PullDown.hpp"

#include "app/App.hpp"
#include "data/layout/Overlays.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"

namespace quillori::match {

using engine::Phase;

namespace {

/// The board follows the finger at half its pace.
constexpr float kResistance = 0.5F;
constexpr auto kHoldToRefresh = 2s;
constexpr data::Picture kPulling = data::PULLSPINNER[1];
constexpr data::Picture kTurning = data::PULLSPINNER[2];

}  // namespace

PullDown::PullDown(Table& table, const engine::Object& background)
    : table_(table),
      motion_(table.scope.child()),
      spinner_(widgets::createImage(table.layers.board, kPulling,
                                    {.x = table.app.metrics.HW, .y = 1.25F * kPulling.H, .alpha = 0})) {
  background.onTouch([this](const engine::Touch& touch) { onTouch(touch); });
}

void PullDown::onTouch(const engine::Touch& touch) {
  const float distance = touch.travel().y * kResistance;
  if (touch.phase == Phase::Began) return;
  if (touch.phase == Phase::Moved) {
    if (distance > 0) pull(distance);
    return;
  }
  const bool isHeld =
      touch.phase == Phase::Ended && armedAt_ && table_.app.engine.now() - *armedAt_ >= kHoldToRefresh;
  // The mode is asked last, so a pull let go too early or too high never reaches it. With a
  // threshold of 100 the finger must be 200 down when it lifts.
  if (isHeld && distance >= table_.app.metrics.refreshPullDistance() && table_.mode().onPullDown()) return;
  release();
}

void PullDown::pull(float distance) {
  slideBoardTo(distance);
  // An armed pull keeps its first time, even if the finger moves back up.
  if (armedAt_) return;
  const float progress = distance / table_.app.metrics.refreshPullDistance();
  // Stops the shrinking left from an earlier release, whose end would make the spinner transparent
  // again.
  motion_.close();
  spinner_.setScale(1);
  spinner_.setAlpha(std::min(progress, 1.F));
  spinner_.setPicture((progress < 1 ? kPulling : kTurning).IMG);
  if (progress < 1) return;
  armedAt_ = table_.app.engine.now();
  blocker_ = table_.gates.boardTouches.hold();
  motion_.every(200ms, [this] { spinner_.setRotation(spinner_.rotation() + 30); });
}

void PullDown::release() {
  armedAt_.reset();
  blocker_.reset();
  motion_.close();
  motion_.transition(spinner_, {.scale = 0, .time = 100ms, .onComplete = [this] { spinner_.setAlpha(0); }});
  slideBoardTo(0);
}

void PullDown::slideBoardTo(float y) {
  slide_.cancel();
  slide_ = table_.scope.transition(table_.boardView().boardGroup(), {.y = y, .time = 50ms});
}

}  // namespace quillori::match
