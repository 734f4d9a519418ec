/*
 * Keeps a button parked beyond the right edge of the screen until no closed cards are left, then
 * slides it in over the card counter. refresh() works everything out again from the match state,
 * so enabling, picture, tint and shine follow from one call. Whether the button is visible doubles
 * as the record that the slide has begun. The repeating shine lives in a scope of its own, which
 * can be closed without disturbing the slide.
 */
#include "match/controls/FinishButton.hpp"

#include "app/App.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Table.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr float kWidth = TABLE::BTNFINISHGAME.W;
// Half the button plus the whole shine, so that at either end of its run the shine lies clear of
// the button's edge.
constexpr float kShineReach = kWidth / 2 + TABLE::SHINEFINISHBUTTON.W;
constexpr float kSlidePast = 8;
/// The counter leaves while the button is still on its way.
constexpr auto kCounterGoes = 350ms;
constexpr auto kSweep = 500ms;
constexpr int kSweeps = 3;
// Three sweeps of 500 ms and 1250 ms more: a new round starts every 2750 ms.
constexpr auto kSweepEvery = kSweeps * kSweep + 1250ms;
constexpr engine::Color kGreyed{0.5F, 0.5F, 0.5F};

}  // namespace

FinishButton::FinishButton(Table& table) : table_(table), sweep_(table.scope.child()) {
  const engine::Placement offScreen{
      .x = table.app.metrics.W + kWidth, .y = table.bottomBar().triggerPlace().y, .visible = false};
  button_ = table.addButton(table.layers.controls, TABLE::BTNFINISHGAME, offScreen,
                            {.onRelease = [this] { table_.turns().finishGame(); }}, Guard::None);
  const engine::Group masked = button_.addGroup();
  masked.setMask(maskOf(TABLE::MASKSHINE));
  shine_ = widgets::createImage(masked, TABLE::SHINEFINISHBUTTON, {.x = -kShineReach, .alpha = 0.6F});
  widgets::createLines(button_, table.texts().BTNFINISH);
}

void FinishButton::refresh() {
  const MatchState& state = table_.state();
  if (state.closedCards() > 0) return;
  if (!button_.visible()) {
    // The lesson brings the button in when it comes to finishing.
    if (table_.mode().traits().isLesson) return;
    showFinishButton();
  }

  const bool isMine = state.isPlayersTurn() && state.room().isOpen() && !state.me().hasFinished;
  const bool isSending = table_.turns().isSending();
  const bool isLive = isMine && !isSending;
  button_.setEnabled(isLive);
  // A pressed button turns into its grey twin until the answer; out of turn it and its labels are painted
  // grey.
  button_.setPictures(isSending ? TABLE::BTNFINISHGAMEGREY.IMG : TABLE::BTNFINISHGAME.DEFAULTFILE,
                      TABLE::BTNFINISHGAME.OVERFILE);
  button_.setColor(isMine ? engine::kWhite : kGreyed);
  // Drops the timer and sweep of the last refresh; without this each refresh would add one more
  // timer.
  sweep_.close();
  shine_.parent().setVisible(isLive);
  if (isLive) sweep_.every(kSweepEvery, [this] { sweepShine(); });
}

void FinishButton::show() {
  // Passes over the lesson check in refresh(), which then finds the button visible and goes on to
  // set its state.
  if (!button_.visible()) showFinishButton();
  refresh();
}

void FinishButton::showFinishButton() {
  // Lines up the left edges of button and trigger: with a trigger 40 wide at x 100 and a button 60
  // wide, x is 110 and both begin at 80.
  const float x = table_.bottomBar().triggerPlace().x + (kWidth - TABLE::BTNTRIGGER.W) / 2;
  // Set before the slide starts, so that a refresh during it does not start a second one.
  button_.setVisible(true);
  table_.scope.after(kCounterGoes, [this] { table_.bottomBar().hideCounter(); });
  animate(table_.scope, button_,
          {{.x = x - kSlidePast, .time = 500ms, .delay = 50ms},
           {.x = x, .time = 100ms, .delay = 50ms, .onComplete = [this] { sweepShine(); }}});
}

void FinishButton::sweepShine() {
  // A finished sweep leaves the shine at the right end, so each round first puts it back at the
  // left.
  shine_.setX(-kShineReach);
  sweep_.transition(shine_, {.x = kShineReach, .time = kSweep, .delay = 50ms, .iterations = kSweeps});
}

}  // namespace quillori::match
