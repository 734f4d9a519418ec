#pragma once

#include "services/SocialPlugin.hpp"

namespace quillori {

class App;

/// Stands in for a social network's presence on the device, with sheets that talk to the game's own server.
class StandInPlugin : public services::SocialPlugin {
 public:
  explicit StandInPlugin(App& app);

  void login(engine::Scope& scope, services::Permissions permissions,
             std::function<void(bool loggedIn)> listener) override;
  void resumeSession(std::string_view token) override { token_ = token; }
  void logout() override { token_.clear(); }
  const std::string& currentAccessToken() const override { return token_; }
  void showAppRequests(engine::Scope& scope, services::AppRequest request,
                       std::function<void(const services::DialogEvent&)> listener) override;

 private:
  App& app_;
  std::string token_;
};

}  // namespace quillori
