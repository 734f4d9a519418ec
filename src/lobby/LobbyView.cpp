#include "lobby/LobbyView.hpp"

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/MenuFrame.hpp"
#include "app/screens/Lobby.hpp"
#include "data/layout/Lobby.hpp"

namespace quillori {
namespace {

std::pair<bool, int> gameLimitOf(const App& app) {
  return {app.entitlements.hasHundredMatches, app.entitlements.matchLimit};
}

/// The page starts a little under the header bar's carved edge.
constexpr float kTuck = 4;
/// The page runs on past the settings button, its last, to the end of a strip 20 high three button heights
/// below the button's middle.
constexpr float kEndPadding = 3 * data::LOBBY::BTNSETTING.H + 20 / 2.F - data::LOBBY::BTNSETTING.H / 2;

}  // namespace

LobbyView::LobbyView(engine::Scope& scope, App& app, const RoomLists& lists)
    : scope_(scope),
      app_(app),
      lists_(lists),
      root_(scope.group(app.layers.screens)),
      page_(createPage()),
      pull_(scope, app, root_, [&app] { app.lobby->getUpToDateRooms(); }),
      menu_(scope, app, page_),
      actions_(scope, app),
      boxes_(scope),
      rateUs_(scope),
      help_(scope) {
  drawLists();
  showFirstRunHelp();
}

engine::ScrollView LobbyView::createPage() {
  widgets::createBackground(app_, root_, data::LOBBY::BG.on(app_.metrics.isNotched)).setId("BG_MainMenu");
  const engine::Box screen = app_.engine.device().screenBox();
  const float top = app_.headerBar->bottom() - kTuck;
  return engine::ScrollView::create(
      root_,
      {.size = {screen.width(), screen.bottom - top},
       .friction = kLobbyFriction,
       .endPadding = kEndPadding + app_.metrics.bottomInset,
       .onTouch = [this](const engine::Touch& touch) { pull_.onDrag(touch, page_.offset()); }},
      {.x = screen.left, .y = top, .id = "scrollMain"});
}

void LobbyView::rebuild() {
  rateUs_.close();
  stopRefreshSpinner();
  followPremium();
  drawLists();
}

void LobbyView::followHoldings() {
  if (gameLimitOf(app_) != drawnLimit_) return rebuild();
  followPremium();
}

void LobbyView::stopRefreshSpinner() {
  pull_.stopRefreshSpinner();
  menu_.isHeaderLive = true;
}

void LobbyView::drawLists() {
  drawnLimit_ = gameLimitOf(app_);
  boxes_.open(app_, lists_, page_.content(), menu_, actions_);
  // Brings the page back into view if it has become too short for its position.
  page_.setScrollLength(std::nullopt);
  scope_.after(MenuFrame::kEntryDelay, [this] { menu_.isHeaderLive = true; });
  askForRatingIfDue();
}

void LobbyView::askForRatingIfDue() {
  if (!isRateUsDue(app_.player)) return;
  app_.player.matchesAtRatingAsk = app_.player.matchesPlayed;
  lockHeader();
  rateUs_.open(app_, root_, [this] { menu_.isHeaderLive = true; });
}

void LobbyView::showFirstRunHelp() {
  if (!isNewcomer(app_.player)) return;
  app_.player.needsHelp = false;
  help_.open(app_, HelpOptions{.over = HelpOptions::Over::Lobby});
}

}  // namespace quillori
