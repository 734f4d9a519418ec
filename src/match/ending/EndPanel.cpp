#include "match/ending/EndPanel.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Ending.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/ending/Celebrations.hpp"
#include "match/ending/Summary.hpp"
#include "match/panels/Mascot.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace ENDING = data::ENDING;

namespace {

constexpr std::string_view kId = "EndGameBar";
/// How far the panel swings past its place.
constexpr float kDip = 15;
/// Where the ribbon stands above the panel's centre, in the panel's heights.
constexpr float kRibbonY = -0.46F;
constexpr float kGap = 6;
/// How far above the middle of the screen the panel stands, before the header lowers it, in screen heights.
constexpr float kBarRise = 0.22F;
/// The continue button stands this far above the strip's centre.
constexpr float kContinueRise = 8;
/// The notice of the opponent's Quillori stands just above the continue button, below the strip's centre.
constexpr float kNoticeY =
    -(kContinueRise + ENDING::BTNCLICKCONTINUE.H / 2 + ENDING::BARQUILLORINOTICE.H / 2 + 3);
/// How far Vaku stands up on that notice: over its upper part.
constexpr float kNoticeLift = 0.6F * ENDING::BARQUILLORINOTICE.H - kNoticeY - (ENDING::BARBOTTOM.H / 2 + 4);

struct Staging {
  VakuPose pose;
  /// Below the panel's centre, in its heights.
  float vakuX;
  float vakuY;
  SoundEffects::Effect jingle;
};

constexpr std::array<Staging, 3> kStagings{{
    {VakuPose::Win, 0, 0.167F, SoundEffects::kWin},
    {VakuPose::Lose, -6, 0.26F, SoundEffects::kLose},
    {VakuPose::Draw, 0, 0.373F, SoundEffects::kDraw},
}};

}  // namespace

EndPanel::EndPanel(engine::Scope& scope, Table& table, Options options)
    : scope_(scope),
      table_(table),
      options_(std::move(options)),
      firstStage_(scope.child()),
      fireworks_(scope.child()),
      picture_(Summary::panelPicture(table)) {
  App& app = table.app;
  const engine::Group screen = scope.group(table.layers.panels, {.y = -table.layers.panels.y()});
  table.addShade(screen).setId("backRect");
  main_ = screen.addGroup();
  // 0.22 screen heights above the middle, lowered by the header, where the panel fits there between the
  // header and the bottom bar, from the top of the ribbon to the foot of the second stage. Elsewhere it
  // stands in the middle of what they leave, and is drawn smaller where that is too little.
  const float top = app.headerBar->bottom() + kGap;
  const float room = table.layers.controls.toContent({0, table.bottomBar().top()}).y - kGap - top;
  const float ribbonReach = -kRibbonY * picture_.H + ENDING::BANNERRIBBON.H / 2;
  const float reachBelow = Summary::reachBelow(table);
  const float reach = ribbonReach + reachBelow;
  const float scale = std::min(1.0F, room / reach);
  const float spare = room - scale * reach;
  const float usualY = app.metrics.HH - kBarRise * app.metrics.H + app.headerBar->getHeight();
  const bool isUsualFit = usualY - ribbonReach >= top && usualY + reachBelow <= top + room;
  bar_ = main_.addGroup({.x = app.metrics.HW,
                         .y = isUsualFit ? usualY : top + spare / 2 + scale * ribbonReach,
                         .scale = isUsualFit ? 1 : scale,
                         .id = kId});
  bar_.onTap([this] { slideOut(); });
  widgets::createImage(bar_, picture_);

  const auto variant = static_cast<std::size_t>(options_.result);
  ribbon_ = bar_.addGroup({.y = kRibbonY * picture_.H});
  widgets::createImage(ribbon_, ENDING::BANNERRIBBON[variant]);
  widgets::createText(ribbon_, table.texts().BANNERRIBBON[variant], {.y = -6});

  showFirstStage();
  if (options_.result == Result::Win) showFireworks(fireworks_, app, screen);
}

void EndPanel::showFirstStage() {
  const engine::Group stage = firstStage_.group(bar_);
  showVaku(stage);
  ribbon_.toFront();

  const float stripY = (picture_.H - ENDING::BARBOTTOM.H) / 2 + 14;
  widgets::createImage(stage, ENDING::BARBOTTOM, {.y = stripY});
  widgets::createButton(
      table_.app, stage, ENDING::BTNCLICKCONTINUE, {.y = stripY - kContinueRise},
      {.caption = table_.texts().CLICKHERE, .onRelease = [this] { slideOut(); }, .silent = true});
  if (options_.isOpponentQuillori) {
    const engine::Group notice = stage.addGroup({.y = stripY + kNoticeY});
    widgets::createImage(notice, ENDING::BARQUILLORINOTICE);
    widgets::createText(notice, table_.texts().OPPONENTQUILLORI, {.y = -3}, kOnPanel);
  }
  dropIn();
}

void EndPanel::showVaku(const engine::Group& stage) {
  const Staging& staging = kStagings[static_cast<std::size_t>(options_.result)];
  // He stands up on the notice of the opponent's Quillori, which would hide his feet.
  const float lift = options_.isOpponentQuillori ? kNoticeLift : 0;
  const engine::Skeleton vaku = createVaku(
      stage, staging.pose,
      {.x = staging.vakuX, .y = staging.vakuY * picture_.H - lift, .scale = 0.6F, .id = "vakuAnim"});
  vaku.setMask(maskOf(ENDING::MASK, {0, -190}));
  animateVaku(firstStage_, vaku);
  table_.app.soundEffects->playLooped(staging.jingle, 0);
}

void EndPanel::slideOut() {
  if (!table_.mode().allows(kId) || std::exchange(isContinued_, true)) return;
  fireworks_.close();
  slideAway([this] { showSecondStage(); });
  if (options_.onContinue) options_.onContinue();
}

void EndPanel::slideAway(std::function<void()> onGone) {
  scope_.cancel(main_);
  animate(scope_, main_,
          {{.y = -kDip, .time = 200ms},
           {.y = table_.app.metrics.H, .time = 300ms, .onComplete = std::move(onGone)}});
}

void EndPanel::showSecondStage() {
  firstStage_.close();
  dropIn();
  options_.onSecondStage(bar_.addGroup());
}

void EndPanel::dropIn() {
  main_.setY(-table_.app.metrics.H);
  animate(scope_, main_, {{.y = kDip, .time = 600ms}, {.y = 0, .time = 200ms}});
}

}  // namespace quillori::match
