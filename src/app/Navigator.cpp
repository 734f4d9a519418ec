/*
 * Holds the current state and one way back, and clears a wait that the back key leaves behind.
 */
#include "app/Navigator.hpp"

#include <utility>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/screens/Screen.hpp"

namespace quillori {

void Navigator::enter(GameState state) {
  state_ = state;
  app_.analytics->playerEvent("application:area_changed");
  app_.analytics->logScreenName();
}

void Navigator::moveTo(GameState state) {
  state_ = state;
}

void Navigator::detour(GameState from) {
  wayBack_ = from;
}

GameState Navigator::back() {
  return std::exchange(wayBack_, GameState::None);
}

void Navigator::backKey(int resumeOverlay) {
  Screen* const screen = app_.currentScreen();
  if (!screen) return;
  const GameState before = state_;
  const int shows = app_.loadingOverlay->showCount();
  const bool hadIndicator = app_.engine.activityIndicator();
  screen->backKey();
  // An unchanged state means the screen was not left, and its wait goes on.
  if (state_ == before) return;
  // An equal count means that leaving raised no new show, so the overlay is the old screen's.
  if (app_.loadingOverlay->showCount() == shows && shows != resumeOverlay) app_.loadingOverlay->hide();
  if (hadIndicator) app_.engine.setActivityIndicator(false);
}

}  // namespace quillori
