#include "match/ending/QuilloriLetters.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "data/ScreenTexts.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/ending/Celebrations.hpp"
#include "match/panels/Mascot.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace {

constexpr std::string_view kId = "rectQuilloriLetterAnim";
constexpr int kFramesShown = 176;
constexpr float kLetterScale = 0.45F;

}  // namespace

QuilloriLetters::QuilloriLetters(engine::Scope& scope, Table& table, std::function<void()> onClosed)
    : scope_(scope),
      table_(table),
      onClosed_(std::move(onClosed)),
      show_(scope.child()),
      jingle_(scope.child()),
      group_(scope.group(table.layers.panels, {.y = -table.layers.panels.y(), .id = kId})),
      touches_(table.gates.tableButtons.hold()) {
  holdUntilClosed(scope_, table.gates.headerButtons);
  scope_.onClose([this] { touches_.reset(); });
  group_.onTouch([this](const engine::Touch& touch) {
    if (touch.phase == engine::Phase::Began && table_.accepts(kId)) end();
  });
  const engine::Object backdrop = table.addShade(group_, data::kTouchAlpha);
  backdrop.onTouch({});
  confetti_ = showConfetti(scope_, table.app, table.layers.panels);
  show_.transition(backdrop,
                   {.alpha = 0.65F, .time = 900ms, .delay = 400ms, .onComplete = [this] { showLetters(); }});
}

void QuilloriLetters::showLetters() {
  const App& app = table_.app;
  playTwice(jingle_, *app.soundEffects, SoundEffects::kQuillori);
  // The letters come up in front of the first shower; the showers after the caption's entrance fall in front.
  group_.toFront();
  // In the middle of what the header and the bottom bar leave, so that the caption stays clear of the bar.
  const float barTop = table_.layers.controls.toContent({0, table_.bottomBar().top()}).y;
  const float middle = (app.headerBar->bottom() + barTop) / 2;
  // The animation brings the letters in by itself: they stand at their size from its first frame.
  quilloriLetter_ =
      createVaku(group_, VakuPose::Quillori,
                 {.x = app.metrics.HW, .y = middle, .scale = kLetterScale, .id = "quilloriLetter"});
  animateVaku(scope_, quilloriLetter_);
  show_.after(kFramesShown * 1000ms / engine::kFramesPerSecond, [this] { end(); });

  // Two lines 30 apart, the first hanging 100 under the letters' centre.
  const auto& caption = table_.texts().QUILLORI;
  caption_ = widgets::createLines(
      group_, caption, {.x = app.metrics.HW, .y = quilloriLetter_.y() + 100, .anchor = {0.5F, 0.25F}}, {},
      30 / caption[0].size);
  // The table stays out of reach until the letters have had their run.
  growIn(show_, caption_, {.delay = 400ms, .toPeak = 300ms, .toEnd = 100ms}, [this] { group_.toFront(); });
}

void QuilloriLetters::end() {
  if (std::exchange(isClosing_, true)) return;
  show_.close();
  touches_ = table_.gates.tableButtons.hold();
  shrinkAway(scope_, caption_, {.toPeak = 100ms, .toEnd = 300ms}, [this] { jingle_.close(); });
  animate(scope_, quilloriLetter_,
          {{.scale = kOvershoot, .time = 100ms}, {.scale = kTiny, .alpha = 0, .time = 300ms}});
  scope_.transition(confetti_, {.alpha = 0, .time = 300ms, .delay = 800ms, .onComplete = [this] {
                                  scope_.close();
                                  onClosed_();
                                }});
}

}  // namespace quillori::match
