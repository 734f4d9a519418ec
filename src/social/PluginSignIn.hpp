#pragma once

#include <memory>

#include "app/screens/Social.hpp"
#include "engine/Showing.hpp"
#include "services/SocialPlugin.hpp"

namespace quillori {

class AccountLink;

/// Signs the player in with the social network through its plugin, links accounts to it, and keeps the
/// network's session in step with the game's.
class PluginSignIn : public SocialSignIn {
 public:
  PluginSignIn(App& app, std::unique_ptr<services::SocialPlugin> plugin);

  services::SocialPlugin& plugin() const { return *plugin_; }

  void onStart() override;
  void onSignOut() override;

  void signInToSocialNetwork() override;
  void renewAccessToken(engine::Scope& scope,
                        std::function<void(const std::optional<std::string>&)> listener) override;
  void link(engine::Scope& scope, LinkEntry entry, std::function<void(bool linked)> listener) override;

 private:
  void signInWithSocialToken(const std::string& token);
  void abandonSignIn();

  std::unique_ptr<services::SocialPlugin> plugin_;
  engine::Showing<AccountLink> link_;
};

}  // namespace quillori
