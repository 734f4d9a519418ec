/*
 * Keeps the relay client going by pumping it ten times a second, and ties it to the app through
 * hooks. Ticket and region are read at the moment a hook is called, so a changed value is picked
 * up without a new client. Changes of state and properties reach the online match only while the
 * player is at the table, and are dropped otherwise.
 */
#include "newgame/PumpedRelayConnection.hpp"

#include "app/App.hpp"
#include "app/Login.hpp"
#include "app/screens/Match.hpp"

namespace quillori {
namespace {

constexpr auto kPumpInterval = 100ms;

/// The match chat lies over the table, which still plays on and hears the relay room under it.
bool isAtTable(const App& app) {
  return app.navigator().state() == GameState::OnlineMatch || app.navigator().state() == GameState::MatchChat;
}

// The hooks hold the app by reference, so it has to outlive the client.
services::RelayHooks hooksFor(App& app) {
  return {
      .ticket = [&app] { return app.ticket(); },
      .region = [&app] { return app.player.relay.region.game; },
      .storeRegion = [&app](const std::string& region) { app.player.relay.region.game = region; },
      .signInAgain =
          [&app](std::function<void()> onSignedIn) { return app.login->signInAgain(std::move(onSignedIn)); },
      .onStateChange =
          [&app](services::RelayState state) {
            if (isAtTable(app)) app.onlineMatch->onRelayStateChange(state);
          },
      .onPropertiesChange =
          [&app](const services::RelayProperties& changed) {
            if (isAtTable(app)) app.onlineMatch->onRelayPropertiesChange(changed);
          }};
}

}  // namespace

PumpedRelayConnection::PumpedRelayConnection(App& app)
    : RelayConnection(app), client_(app.scope, *app.backend, hooksFor(app)) {}

void PumpedRelayConnection::onStart() {
  app_.scope.every(kPumpInterval, [this] { client_.pump(); });
}

}  // namespace quillori
