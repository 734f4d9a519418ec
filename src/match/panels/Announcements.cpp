#include "match/panels/Announcements.hpp"

#include <algorithm>
#include <utility>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/panels/Mascot.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr std::string_view kId = "barInfoWordPointOppnt";
constexpr float kBarHeight = TABLE::BARANNOUNCEMENT.H;
constexpr Pop kPop{.toPeak = 300ms, .toEnd = 100ms};
constexpr auto kReadingTime = 1600ms;

/// Three letters Z drift up from the sleeper, one after another.
void snore(engine::Scope& scope, const engine::Group& sleeper) {
  constexpr data::Picture kVaku = TABLE::VAKUWAITING;
  constexpr engine::Point kStart{0.2F * kVaku.W, -0.38F * kVaku.H};
  constexpr engine::Point kDrift{0.24F * kVaku.W, -0.09F * kVaku.H};
  constexpr float kSmall = 0.31F;
  constexpr auto kStep = 400ms;
  for (int i = 0; i < 3; ++i) {
    const engine::Image z = widgets::createImage(sleeper, TABLE::WAITINGZZZ,
                                                 {.x = kStart.x, .y = kStart.y, .scale = kSmall, .alpha = 0});
    animate(scope, z,
            {{.x = kStart.x + kDrift.x,
              .y = kStart.y + kDrift.y,
              .scale = 1,
              .alpha = 1,
              .time = kStep,
              .delay = i * kStep},
             {.x = kStart.x + 2 * kDrift.x,
              .y = kStart.y + 2 * kDrift.y,
              .scale = kSmall,
              .alpha = 0,
              .time = kStep,
              .onComplete = [z] { z.remove(); }}});
  }
  scope.after(4 * kStep + 600ms, [&scope, sleeper] { snore(scope, sleeper); });
}

}  // namespace

Announcements::Announcements(Table& table)
    : table_(table), scope_(table.scope.child()), opening_(scope_.child()), shade_(table.scope.child()) {}

void Announcements::showLastAction(std::function<void()> onClosed) {
  open(lastActionNotice(table_.state(), table_.texts()), std::move(onClosed));
  growIn(opening_, bar_, kPop, [this] { opening_.after(kReadingTime, [this] { close(); }); });
}

void Announcements::showSteal(std::function<void()> onClosed) {
  open(stealNotice(table_.state(), table_.texts()), std::move(onClosed));
  isStealShown_ = true;
  scope_.onClose([this] { isStealShown_ = false; });
  holdUntilClosed(scope_, table_.gates.opponentsTurn);
  // Lower than the middle, to make room for Vaku, but never over the bottom bar of a short screen.
  const float barTop = table_.layers.controls.toContent({0, table_.bottomBar().top()}).y;
  const float rest = std::min(table_.app.metrics.HH + 0.8F * kBarHeight, barTop - kBarHeight / 2);
  animate(opening_, bar_,
          {{.scale = kOvershoot, .time = 200ms, .delay = 100ms},
           {.scale = 1, .time = 100ms},
           {.y = rest + 0.1F * kBarHeight,
            .time = 200ms,
            .delay = 700ms,
            .onComplete = [this] { showLaughingVaku(); }},
           {.y = rest, .time = 100ms}});
}

void Announcements::showLaughingVaku() {
  playTwice(scope_, *table_.app.soundEffects, SoundEffects::kVakuSteal);
  const engine::Skeleton vaku =
      createVaku(bar_, VakuPose::Steal,
                 {.x = -16, .y = -0.9F * kBarHeight, .scale = kTiny, .alpha = 0, .id = "vakuSteal"});
  vaku.toBack();
  const auto settle = [this, vaku] {
    animateVaku(scope_, vaku);
    letGo();
  };
  animate(opening_, vaku,
          {{.scale = 0.72F * kBannerVakuScale, .alpha = 1, .time = 200ms, .delay = 50ms},
           {.scale = 0.7F * kBannerVakuScale, .time = 100ms, .onComplete = settle}});

  // A touch anywhere closes the banner, so the button needs only its looks. The bar is wider than most
  // screens, so the button keeps to the screen rather than to the bar's end.
  const engine::Image btnCloseVakuSteal =
      bar_.addImage(TABLE::BTNCLOSE.DEFAULTFILE, sizeOf(TABLE::BTNCLOSE),
                    {.x = vaku.x() + 0.485F * table_.app.metrics.W, .y = vaku.y() + 0.52F * kBarHeight});
  growIn(opening_, btnCloseVakuSteal, {.delay = 50ms, .toPeak = 200ms, .toEnd = 100ms});
}

void Announcements::showWaiting(std::function<void()> onClosed) {
  open(waitingNotice(table_.state(), table_.texts()), std::move(onClosed));
  isWaiting_ = true;
  showSleepingVaku();
  growIn(opening_, bar_, kPop, [this] { opening_.after(700ms, [this] { letGo(); }); });
}

void Announcements::showSleepingVaku() {
  const engine::Group sleeper = bar_.addGroup({.y = -0.76F * TABLE::VAKUWAITING.H});
  sleeper.toBack();
  widgets::createImage(sleeper, TABLE::VAKUWAITING);
  scope_.after(kPop.toPeak, [this, sleeper] { snore(scope_, sleeper); });
}

void Announcements::dismiss() {
  onClosed_ = {};
  // What the room brings next is shown over the waiting bar's shade.
  isShadeKept_ = isWaiting_;
  close();
}

void Announcements::handOverShade() {
  if (isClosing_ || !bar_) shade_.close();
}

void Announcements::open(const Notice& notice, std::function<void()> onClosed) {
  scope_.close();
  shade_.close();
  onClosed_ = std::move(onClosed);
  isClosing_ = false;
  isWaiting_ = false;
  isShadeKept_ = false;
  touches_ = table_.gates.tableButtons.hold();
  header_ = table_.gates.headerButtons.hold();

  const App& app = table_.app;
  const engine::Object darkShadow = darkShadow_ = shade_.own(table_.addShade(table_.layers.panels));
  // A match shows the bar above everything, the header bar included, one header lower than the middle; the
  // lesson keeps it in the middle of the table's layer, whose origin lies below the header bar already. The
  // two stand as low on the screen except where a notch pushes the table's layer further down.
  const bool isLesson = table_.mode().traits().isLesson;
  const engine::Group panel =
      isLesson
          ? scope_.group(table_.layers.panels, {.x = app.metrics.HW, .y = app.metrics.HH, .scale = kTiny})
          : scope_.group(
                table_.layers.popUps,
                {.x = app.metrics.HW, .y = app.metrics.HH + app.headerBar->bottom(), .scale = kTiny});
  const auto tap = [this] {
    if (!table_.accepts(kId)) return;
    // A shade kept after its bar has gone is cleared by a touch.
    bar_ ? close() : shade_.close();
  };
  table_.answerBackKey(shade_, darkShadow, tap);
  table_.answerBackKey(scope_, panel, tap);
  for (const engine::Object& object : {darkShadow, engine::Object(panel)}) {
    object.setId(kId);
    object.onTouch([tap](const engine::Touch& touch) {
      if (touch.phase == engine::Phase::Began) tap();
    });
  }
  widgets::createImage(panel, TABLE::BARANNOUNCEMENT);
  for (const NoticeLine& line : notice) {
    panel.addText(line.text,
                  {.size = data::kDefaultBoldFont.SIZE * line.scale,
                   .embossed = true,
                   .fitWidth = 0.92F * app.metrics.W},
                  {.y = line.y * kBarHeight});
  }
  bar_ = panel;
}

void Announcements::hideForChat() {
  if (!bar_) return;
  bar_.setVisible(false);
  // The player has done all there is to do.
  if (isWaiting_) darkShadow_.setVisible(false);
}

void Announcements::letGo() {
  touches_.reset();
  header_.reset();
}

void Announcements::close() {
  if (!bar_ || std::exchange(isClosing_, true)) return;
  opening_.close();
  touches_ = table_.gates.tableButtons.hold();
  const auto finish = [this] {
    scope_.close();
    if (!std::exchange(isShadeKept_, false)) shade_.close();
    letGo();
    if (const auto onClosed = std::exchange(onClosed_, {})) onClosed();
  };
  animate(scope_, bar_,
          {{.scale = 1.1F, .time = 100ms}, {.scale = kTiny, .time = 200ms, .onComplete = finish}});
}

}  // namespace quillori::match
