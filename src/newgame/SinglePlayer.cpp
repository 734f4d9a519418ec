/*
 * Lists the computer's levels as rows and starts a match at the level tapped. The view builds a
 * row for each entry of `rules::kLevels`, and the level's numeric value picks its icon, texts and
 * analytics event. Going back resumes the music and returns to the match-language screen.
 */
#include "newgame/SinglePlayer.hpp"

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/MenuFrame.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Settings.hpp"
#include "data/layout/SinglePlayer.hpp"

namespace quillori {
namespace {

using namespace data::SINGLEPLAYER;

/// The room above the first row, as a share of the screen's height.
constexpr float kTopMargin = 0.07F;
constexpr float kRowStep = 1.2F * BTN[0].H;
// Positions count from the bar's middle. With an icon 80 wide on a bar 300 wide, the icon's middle
// is at 4 - 110 = -106, which puts its left edge 4 inside the bar, and the text starts at -106 +
// 40 + 8 = -58.
constexpr float kIconX = 4 + (BTN[0].W - BAR.W) / 2;
constexpr float kTextX = kIconX + BTN[0].W / 2 + 8;
// Indexed by the value of `rules::Level`, so the order here must follow that of the enumerators,
// as must BTN and SINGLEMODE.
constexpr std::array kActions{"general:btnBotEasy", "general:btnBotMedium", "general:btnBotHard"};

}  // namespace

class SinglePlayer::View {
 public:
  View(engine::Scope& scope, App& app)
      : frame(app, scope, HeaderGroup::SinglePlayer, {.onBack = [this] { leave(); }}), app_(app) {
    // Half an icon is added because y is the middle of a row, not its top.
    float y = frame.area.top + kTopMargin * app.metrics.H + BTN[0].H / 2;
    for (const rules::Level level : rules::kLevels) {
      addRow(level, y);
      y += kRowStep;
    }
  }

  const MenuFrame frame;

 private:
  void addRow(rules::Level level, float y) {
    const auto index = static_cast<std::size_t>(level);
    const auto choose = [this, level, index] {
      app_.analytics->report(kActions[index]);
      app_.gameStart->newBotGame(level);
    };
    const data::ButtonRecord& icon = BTN[index];
    const engine::Button bar = widgets::createButton(
        app_, frame.root, BAR, {.x = app_.metrics.HW, .y = y, .id = icon.ID}, {.onRelease = choose});
    bar.addImage(icon.DEFAULTFILE, sizeOf(icon), {.x = kIconX, .y = -2});
    const auto& [name, first, second] = app_.texts().TEXT.SINGLEMODE[index];
    widgets::createText(bar, name, {.x = kTextX, .y = -26, .anchor = engine::kLeft}, kOnPanel);
    widgets::createText(bar, first, {.x = kTextX, .y = 1, .anchor = engine::kLeft}, kOnPanelRegular);
    widgets::createText(bar, second, {.x = kTextX, .y = 19, .anchor = engine::kLeft}, kOnPanelRegular);
  }

  void leave() {
    app_.soundEffects->resumeMusic();
    app_.singlePlayer->hide();
    app_.matchLanguage->show();
  }

  App& app_;
};

SinglePlayer::SinglePlayer(App& app) : SinglePlayerScreen(app), view_(app.scope) {}

void SinglePlayer::show() {
  app_.navigator().leadMatchLanguageTo(AfterMatchLanguage::SinglePlayer);
  app_.navigator().enter(GameState::SinglePlayer);
  view_.open(app_);
}

void SinglePlayer::hide() {
  view_.close();
}

void SinglePlayer::backKey() {
  if (view_) view_->frame.back();
}

}  // namespace quillori
