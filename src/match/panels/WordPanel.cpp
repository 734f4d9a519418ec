/*
 * Runs the panel of a submitted word as a chain of animations, each step started by the end of one
 * before. show() builds the panel and grows it in; a word worth more than data::kGreatWordPoints
 * then passes through praiseWord(), raiseVaku() and showGreat(), and others go straight to
 * closeAfter(). Both ways end there, where the scope is closed and the callback run. The callback
 * also marks the panel as shown, so show() must be given one that can be called.
 */
#include "match/panels/WordPanel.hpp"

#include <algorithm>
#include <utility>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/panels/Mascot.hpp"
#include "match/panels/Motion.hpp"
#include "match/panels/Notices.hpp"

namespace quillori::match {

namespace {

constexpr data::Picture kBar = data::TABLE::BARENDTURN;
constexpr engine::Color kHibiscus{0.84F, 0.26F, 0.18F};

engine::TextStyle styleOf(float extraSize, engine::Color color) {
  return {.size = data::kDefaultBoldFont.SIZE + extraSize, .color = color, .fitWidth = 0.86F * kBar.W};
}

}  // namespace

WordPanel::WordPanel(Table& table) : table_(table), scope_(table.scope.child()) {}

void WordPanel::show(const std::string& word, int points, std::function<void()> onClosed) {
  scope_.close();
  onClosed_ = std::move(onClosed);
  // Both holds are taken after the close above and go with the next one, so the gates are let go
  // before the callback runs.
  holdUntilClosed(scope_, table_.gates.opponentsTurn);
  holdUntilClosed(scope_, table_.gates.boardTouches);
  scope_.own(table_.addShade(table_.layers.panels)).setId("@@barInfoWordPointOppnt");

  const App& app = table_.app;
  wordPanelGroup_ = scope_.group(
      table_.layers.popUps,
      {.x = app.metrics.HW, .y = app.metrics.HH + app.headerBar->bottom(), .id = "wordPanelGroup"});
  widgets::createImage(wordPanelGroup_, kBar);
  lines_ = wordPanelGroup_.addGroup();
  engine::TextStyle wordStyle = styleOf(15, kOnPanel.color);
  // The word sits a little above the middle and the points one word line below it, however long the word.
  const float lineHeight = app.engine.measureText("0", wordStyle).height;
  // Scaled only after the measuring, so that a long word does not pull the points up: with a line
  // height of 50, the word stands at -15 and the points at 35.
  wordStyle.size *= wordPanelScale(word);
  lines_.addText(word, wordStyle, {.y = -0.3F * lineHeight});
  lines_.addText(std::to_string(points) + table_.texts().LASTACTION.points, styleOf(11, kHibiscus),
                 {.y = 0.7F * lineHeight});

  growIn(scope_, wordPanelGroup_, {.delay = 50ms, .toPeak = 500ms, .toEnd = 200ms}, [this, points] {
    if (points > data::kGreatWordPoints) return praiseWord();
    closeAfter(800ms);
  });
}

void WordPanel::hideForChat() {
  // Before the first show() there is no group to hide.
  if (wordPanelGroup_) wordPanelGroup_.setVisible(false);
}

void WordPanel::praiseWord() {
  const data::Metrics& m = table_.app.metrics;
  // Low, to make room for Vaku, but never over the bottom bar of a short screen.
  const float barTop = table_.layers.controls.toContent({0, table_.bottomBar().top()}).y;
  // The smaller y is the higher place. With the first at 544, the bottom bar's top at 560 and a
  // panel 100 high, 510 wins and the two bars just touch.
  const float rest = std::min(m.HH + 0.18F * m.H, barTop - kBar.H / 2);
  // Vaku starts when the first step ends, so he rises while the panel sinks past its resting place
  // and settles back. That takes 600ms, and the praise follows.
  animate(scope_, wordPanelGroup_,
          {{.y = m.HH + table_.app.headerBar->bottom() / 2 + kBar.H / 8,
            .time = 200ms,
            .delay = 1450ms,
            .onComplete = [this] { raiseVaku(); }},
           {.y = rest + 0.02F * m.H, .time = 400ms},
           {.y = rest, .time = 200ms, .onComplete = [this] { showGreat(); }}});
}

void WordPanel::raiseVaku() {
  const engine::Skeleton vaku =
      createVaku(wordPanelGroup_, VakuPose::Thumb,
                 {.y = -0.79F * kBar.H, .scale = kTiny, .alpha = 0, .id = "wordPanelVaku"});
  // Behind the bar, but still in the panel's group, so that he sinks and shrinks with it.
  vaku.toBack();
  animate(scope_, vaku,
          {{.scale = 0.62F * kBannerVakuScale,
            .alpha = 1,
            .time = 400ms,
            .delay = 50ms,
            .onComplete = [this] { table_.app.soundEffects->play(SoundEffects::kVakuGreat); }},
           {.scale = 0.6F * kBannerVakuScale, .time = 200ms, .onComplete = [this, vaku] {
              animateVaku(scope_, vaku);
            }}});
}

void WordPanel::showGreat() {
  // Only the lines go; the bar stays to carry the praise.
  lines_.remove();
  growIn(scope_, wordPanelGroup_.addText(table_.texts().GREAT, styleOf(22, kHibiscus)),
         {.toPeak = 400ms, .toEnd = 100ms}, [this] { closeAfter(1370ms); });
}

void WordPanel::closeAfter(engine::Duration delay) {
  shrinkAway(scope_, wordPanelGroup_, {.delay = delay + 50ms, .toPeak = 100ms, .toEnd = 200ms}, [this] {
    scope_.close();
    // The callback is taken out before it runs, so isShown() is already false inside it, and a
    // show() from there keeps its own callback.
    std::exchange(onClosed_, {})();
  });
}

}  // namespace quillori::match
