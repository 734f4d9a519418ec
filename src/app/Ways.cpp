/*
 * Holds two steps shared by several screens: how a failed request falls back to the lobby, and how
 * the tutorial is opened as a detour.
 */
#include "app/Ways.hpp"

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/screens/Match.hpp"

namespace quillori {

Site siteOnWayToLobby(App& app, int number) {
  return {.number = number, .tag = FromTag::NoInternetConnection, .onExhausted = [&app](bool online) {
            // In SignedIn the lobby is still to come, so the state is left alone.
            if (!online && app.navigator().state() != GameState::SignedIn)
              app.navigator().moveTo(GameState::Lobby);
          }};
}

void openTutorial(App& app) {
  app.loadingOverlay->show();
  app.currentScreen()->hide();
  app.navigator().detour(app.navigator().state());
  app.player.selection.background = 0;
  app.analytics->report("general:btnTutorial");
  app.tutorial->show(0);
}

}  // namespace quillori
