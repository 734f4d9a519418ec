/*
 * Shows the player's own statistics. Opening the view lays out the player bar, the panel of
 * figures and the settings button with the texts still empty or general, then sends a single
 * request; its reply fills in everything at once, updates the player's record and ends the
 * waiting. Until then the header's controls are held back by `isWaiting_`. Leaving goes either to
 * the lobby or, as a detour, to the settings.
 */
#include "progress/Statistics.hpp"

#include <fmt/format.h>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/Portrait.hpp"
#include "app/Retry.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Settings.hpp"
#include "data/Achievements.hpp"
#include "data/layout/Default.hpp"
#include "data/layout/Lobby.hpp"
#include "data/layout/Statistics.hpp"
#include "progress/StatisticsFigures.hpp"

namespace quillori {
namespace {

using namespace data::STATISTICS;
using data::DEFAULT::PHOTOFRAME;
using widgets::createImage;

constexpr float kLargestGap = 18;
constexpr float kPhotoX = -BARPLAYER.W / 2 + 42;
constexpr float kPhotoSize = 0.53F * data::LOBBY::MASKPHOTO.W;
constexpr float kTextX = kPhotoX + 36;
constexpr std::size_t kNameLimit = 25;

}  // namespace

class Statistics::View {
 public:
  View(engine::Scope& scope, App& app)
      : app_(app),
        screen_(widgets::createScreen(app, scope).addGroup({.x = app.metrics.HW})),
        panel_(screen_.addGroup()),
        figures_(app.texts().TEXT, createPanel()) {
    const engine::Box area = app.headerBar->screenArea();
    const float spare = area.height() - (BARPLAYER.H + BARSTATISTIC.H + BTNSETTING.H);
    // The three pieces and the two gaps between them are centred in the area. With 100 to spare
    // the gap is 18 and 32 is left above and below; with 40 to spare the gap is 10, and so are the
    // margins.
    const float gap = std::min(kLargestGap, spare / 4);
    const float top = area.top + spare / 2 - gap;
    addPlayerBar(top + BARPLAYER.H / 2);
    // Set before the settings button is made, whose place is worked out from panel_.y().
    panel_.setY(top + BARPLAYER.H + gap + BARSTATISTIC.H / 2);
    widgets::createButton(
        app, screen_, BTNSETTING, {.y = panel_.y() + BARSTATISTIC.H / 2 + gap + BTNSETTING.H / 2},
        {.caption = app.texts().TEXT.STATSBTNSETTING, .onRelease = [this] { openSettings(); }});

    app.headerBar->setGroup(
        scope, HeaderGroup::Statistics,
        {.accepts = [this] { return !isWaiting_; }, .onBack = [&app] { app.statistics->backKey(); }});
    app.headerBar->setInfo("Statistic");
    // If onExhausted reports that the app is offline, the header answers again; online it stays
    // held back.
    request(
        app, scope,
        {.number = alertNumbers::kStatistics, .onExhausted = [this](bool online) { isWaiting_ = online; }},
        services::Action::GetStatistic, {},
        [this](const services::Reply& reply) { fill(readPlayerStatistics(reply.results())); });
  }

 private:
  // Called while the members are still being initialised: it uses `panel_`, which in turn needs
  // `screen_`, so both must stay declared before `figures_`.
  engine::Group createPanel() {
    createImage(panel_, BARSTATISTIC);
    return panel_.addGroup({.y = 5});
  }

  void addPlayerBar(float y) {
    const engine::Group bar = screen_.addGroup({.y = y});
    createImage(bar, BARPLAYER);
    createImage(bar, PHOTOFRAME, {.x = kPhotoX});
    const std::string& picture = app_.player.authentication.picture;
    // The portrait is added only on the way from the lobby and only for a picture of the player's
    // own; otherwise the frame stays without one.
    if (app_.navigator().wayBack() == GameState::Lobby && picture != kDefaultPicture) {
      const engine::Size size{kPhotoSize, kPhotoSize};
      createPortrait(app_, bar, picture, size, {.x = kPhotoX})
          .setMask({.picture = data::LOBBY::MASKPHOTO.IMG, .size = size});
    }
    const data::TextRecord& since = app_.texts().TEXT.STATSBEGINPLAY;
    name_ = bar.addText(
        "", {.size = data::kDefaultBoldFont.SIZE, .color = kOnPanel.color, .fitWidth = since.width},
        {.x = kTextX, .y = -11, .anchor = engine::kLeft});
    joined_ =
        widgets::createText(bar, since, {.x = kTextX, .y = 12, .anchor = engine::kLeft}, kOnPanelRegular);
  }

  void fill(const PlayerStatistics& statistics) {
    name_.setText(formats::shortenPlayerName(statistics.displayName, kNameLimit));
    // Built from the text record again, not from what is shown, so the day is not appended twice.
    joined_.setText(app_.texts().TEXT.STATSBEGINPLAY.text + dayOf(statistics.joined));
    figures_.fill(statistics, "");
    // The check is given only a number, so the new count has to be in the player's record
    // beforehand.
    app_.player.matchesWon = statistics.matchesWon;
    app_.achievementChecks->checkAchievement(data::achievements::kWinMatches);
    app_.loadingOverlay->hide();
    isWaiting_ = false;
  }

  std::string dayOf(const std::optional<base::Date>& serverTime) const {
    if (!serverTime) return "-";
    // Day, full month name and year, with the month in the player's language.
    const std::time_t day =
        std::chrono::system_clock::to_time_t(serverTime->readAsLocalTime() + app_.backend->clockDifference());
    // The month comes back as two digits counted from 1, and the names are indexed from 0: "03"
    // gives 2, the third name. A fifth of March is thus written with the day as "05", then that
    // name, then the year.
    const std::size_t month = std::stoul(formats::formatLocalTime(day, "%m")) - 1;
    return fmt::format("{} {} {}", formats::formatLocalTime(day, "%d"), app_.texts().TEXT.MONTHS.at(month),
                       formats::formatLocalTime(day, "%Y"));
  }

  // The detour is noted before the settings open, so that the navigator already knows the screen
  // they were opened from.
  void openSettings() {
    app_.statistics->hide();
    app_.navigator().detour(GameState::Statistics);
    app_.settingsMenu->show();
  }

  App& app_;
  /// Its origin is at the middle of the top edge.
  engine::Group screen_;
  engine::Group panel_;
  StatisticsFigures figures_;
  engine::Text name_;
  engine::Text joined_;
  // Starts as true because the request is sent from the constructor.
  bool isWaiting_ = true;
};

Statistics::Statistics(App& app) : StatisticsScreen(app), view_(app.scope) {}

void Statistics::show() {
  app_.navigator().enter(GameState::Statistics);
  view_.open(app_);
}

void Statistics::hide() {
  view_.close(100ms);
}

// Unlike a detour to the settings, this leaves no note with the navigator.
void Statistics::backKey() {
  hide();
  app_.lobby->show();
}

void Statistics::recover(FromTag) {
  backKey();
}

}  // namespace quillori
