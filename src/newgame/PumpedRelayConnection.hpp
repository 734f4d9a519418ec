#pragma once

#include "app/screens/NewGame.hpp"
#include "services/RelayClient.hpp"

namespace quillori {

/// The game's one relay client. It is pumped from start to exit, and what it hears goes to the online match
/// while that is on show.
class PumpedRelayConnection : public RelayConnection {
 public:
  explicit PumpedRelayConnection(App& app);

  services::Relay& relayClient() override { return client_; }

  void onStart() override;
  void onSignOut() override { client_.disconnect(); }

 private:
  services::RelayClient client_;
};

}  // namespace quillori
