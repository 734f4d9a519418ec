#pragma once

#include "app/screens/NewGame.hpp"
#include "services/lPhotonClient.hpp"

namespace quillori {

/// The game's one relay client. It is pumped from start to exit, and what it hears goes to the online match
/// while that is on show.
class RelayConnection : public Realtime {
 public:
  explicit RelayConnection(App& app);

  services::Relay& myClient() override { return client_; }

  void onStart() override;
  void onSignOut() override { client_.disconnect(); }

 private:
  services::lPhotonClient client_;
};

}  // namespace quillori
