/*
 * Fetches another player's statistics and shows them in a pop-up over a shade. A request turns the
 * activity indicator on, and each way out of it has to turn the indicator off again. A readable
 * reply fills the name and figures and zooms the pop-up in; any other reply ends in a notice.
 * Opening and closing share isMoving_, which is true while an animation runs and makes the close
 * button refuse presses.
 */
#include "progress/StatisticsPopUp.hpp"

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/HeaderBar.hpp"
#include "app/Motion.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Statistics.hpp"
#include "data/layout/TablePanels.hpp"

namespace quillori {
namespace {

using namespace data::STATISTICS;

constexpr float kEdge = BARSTATISTIC.H / 2;
constexpr float kRibbonY = -kEdge + 2;
constexpr float kNameWidth = 200;
constexpr std::size_t kNameLimit = 21;

// A missing reply, a refused one and one whose JSON does not fit all become nullopt, so the caller
// has a single failure to handle.
std::optional<PlayerStatistics> statisticsIn(const std::optional<services::Reply>& reply) {
  if (!reply || !reply->ok()) return std::nullopt;
  try {
    return readPlayerStatistics(reply->results());
  } catch (const base::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace

// Members are initialised in the order of their declaration, and this relies on it: the shade is
// added before the pop-up that covers it, and createPanel() needs popUp_ to exist when figures_ is
// built.
StatisticsPopUp::StatisticsPopUp(engine::Scope& scope, App& app, const engine::Group& screen)
    : scope_(scope),
      app_(app),
      shade_(widgets::createShade(app, screen)),
      popUp_(screen.addGroup(
          {.x = app.metrics.HW, .y = app.headerBar->screenArea().centre().y, .visible = false})),
      figures_(app.texts().TEXT, createPanel()) {
  shade_.setId("rectDarkShadow");
  shade_.setVisible(false);
  widgets::createImage(popUp_, RIBBONNAME, {.y = kRibbonY});
  // Added after the ribbon, so that the name is drawn in front of it. The text stays empty until a
  // reply brings a name.
  name_ = popUp_.addText("", {.size = data::kDefaultBoldFont.SIZE, .embossed = true, .fitWidth = kNameWidth},
                         {.y = kRibbonY - 4});
  widgets::createButton(app, popUp_, data::TABLE::BTNHELPCLOSE,
                        {.y = kEdge, .id = "btnCloseOpponentStatistic"},
                        {.caption = app.texts().TEXT.BTNCLOSEACHIEVEMENTS,
                         .onRelease = [this] { hideOpponentStatistic(); },
                         .accepts = [this] { return !isMoving_; }});
}

engine::Group StatisticsPopUp::createPanel() {
  widgets::createImage(popUp_, BARSTATISTIC, {.id = "barDarkShadow"}).blockTouches();
  return popUp_.addGroup({.y = 8});
}

void StatisticsPopUp::requestOpponentStatistic(const std::string& playerId) {
  app_.engine.setActivityIndicator(true);
  // Captures the engine rather than this object, as the callbacks need nothing else.
  const auto stopWaiting = [&engine = app_.engine] { engine.setActivityIndicator(false); };
  // A look that met no connection is the player's to ask for again: it would pop up unasked later.
  request(app_, scope_,
          {.alert = {.giveUpButton = &data::AlertButtons::cancel},
           .accepts = anyReply,
           .onExhausted =
               [stopWaiting](bool online) {
                 // While online the indicator stays on here; a reply or giving up turns it off
                 // later.
                 if (!online) stopWaiting();
               },
           .onGiveUp = stopWaiting},
          services::Action::GetOpponentStatistic, {{"PlayFabId", playerId}},
          [this](const services::Reply& reply) {
            app_.engine.setActivityIndicator(false);
            if (const auto statistics = statisticsIn(reply)) return showOpponentStatistic(*statistics);
            notices::show(app_, scope_, app_.texts().titles.gameName,
                          app_.texts().messages.statisticsNotLoaded);
          });
}

void StatisticsPopUp::showOpponentStatistic(const PlayerStatistics& statistics) {
  name_.setText(formats::shortenPlayerName(statistics.displayName, kNameLimit));
  figures_.fill(statistics, "-");
  // Set before the animation starts and cleared by its callback, so the button cannot begin to
  // close a pop-up that is still opening.
  isMoving_ = true;
  shade_.setVisible(true);
  zoomIn(scope_, popUp_, [this] { isMoving_ = false; });
}

void StatisticsPopUp::hideOpponentStatistic() {
  isMoving_ = true;
  popOut(scope_, popUp_, [this] {
    // The shade goes only when the pop-up has finished closing, and so covers the screen
    // throughout the animation.
    shade_.setVisible(false);
    isMoving_ = false;
  });
}

}  // namespace quillori
