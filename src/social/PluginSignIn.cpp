/*
 * Signs in through a chain of callbacks: a connection check, the plugin's login, the fetch of the
 * profile, and then the game's own login with the same token. The token is stored in the player's
 * identity as soon as the plugin gives it, before the profile is known, so abandonSignIn has to
 * clear it when the profile is refused. Linking an account runs apart from this chain, through
 * link_.
 */
#include "social/PluginSignIn.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/Retry.hpp"
#include "social/AccountLink.hpp"
#include "social/Identity.hpp"

namespace quillori {

PluginSignIn::PluginSignIn(App& app, std::unique_ptr<services::SocialPlugin> plugin)
    : SocialSignIn(app), plugin_(std::move(plugin)), link_(app.session) {}

void PluginSignIn::onStart() {
  plugin_->resumeSession(app_.player.socialIdentity.accessToken);
}

void PluginSignIn::onSignOut() {
  plugin_->logout();
}

void PluginSignIn::signInToSocialNetwork() {
  connectivity::checkInternetConnection(app_, app_.session, [this](bool online) {
    if (!online) return connectivity::alertNoInternetConnection(app_);
    logInForToken(*plugin_, app_.session, kFriendsAndEmail, [this](const std::optional<std::string>& token) {
      if (!token) return abandonSignIn();
      app_.player.socialIdentity.accessToken = *token;
      signInWithSocialToken(*token);
    });
  });
}

void PluginSignIn::signInWithSocialToken(const std::string& token) {
  const auto askProfile = [this, token](const Attempt& attempt) {
    socialNetworkClient(app_, app_.session).fetchSocialProfile(token, [=, this](const auto& reply) {
      // Only an answer that did not arrive counts as a failed attempt; one that arrived without a
      // profile ends the sign-in.
      if (!reply.arrived) return attempt.failed();
      if (!reply.value) return abandonSignIn();
      attempt.succeeded();
      storeProfile(app_, *reply.value, token);
      app_.login->withSocialToken(token);
    });
  };
  retry(app_, app_.session, {.number = alertNumbers::kSocialProfile, .alert = kSocialNetworkFailed},
        askProfile);
}

void PluginSignIn::abandonSignIn() {
  app_.player.socialIdentity.accessToken.clear();
  plugin_->logout();
  app_.waitsForSocialSignIn = false;
  app_.loadingOverlay->hide();
}

void PluginSignIn::renewAccessToken(engine::Scope& scope, TokenListener listener) {
  // A token that the plugin still holds is handed over at once, before this method returns,
  // without a new login.
  if (!plugin_->currentAccessToken().empty()) return listener(plugin_->currentAccessToken());
  logInForToken(*plugin_, scope, kFriendsAndEmail, std::move(listener));
}

void PluginSignIn::link(engine::Scope& scope, LinkEntry entry, std::function<void(bool)> listener) {
  const auto onEnd = [this, listener = scope.guard(std::move(listener))](bool linked) {
    // Closed first, so that the listener finds no link open and may start another one.
    link_.close();
    listener(linked);
  };
  link_.open(app_, *plugin_, entry, onEnd).start();
}

}  // namespace quillori
