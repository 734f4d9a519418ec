/*
 * Makes clients for the social network, gets an access token through the plugin's login and copies
 * a profile into the player record.
 */
#include "social/Identity.hpp"

#include "app/App.hpp"
#include "app/Settings.hpp"

namespace quillori {

services::SocialNetworkClient socialNetworkClient(const App& app, engine::Scope& scope) {
  return {scope, app.settings.serverUrl + "/" + app.settings.identifiers.socialApi};
}

void logInForToken(services::SocialPlugin& plugin, engine::Scope& scope, services::Permissions again,
                   TokenListener listener) {
  // A login counts only with a token in hand; without one the listener gets nullopt, just as after
  // a refusal.
  const auto answer = [&plugin, listener = std::move(listener)](bool loggedIn) {
    const std::string& token = plugin.currentAccessToken();
    listener(loggedIn && !token.empty() ? std::optional(token) : std::nullopt);
  };
  plugin.login(scope, kFriendsAndEmail, [&plugin, &scope, again, answer](bool loggedIn) {
    // The second login reports straight to `answer`, so there is no third even if the token is
    // still empty.
    if (loggedIn && plugin.currentAccessToken().empty()) return plugin.login(scope, again, answer);
    answer(loggedIn);
  });
}

void storeProfile(App& app, const services::SocialProfile& profile, const std::string& token) {
  app.player.socialIdentity.name = profile.name;
  app.player.socialIdentity.email = profile.email;
  // The picture's address is built from the id, so the two change together or not at all.
  if (profile.id.empty()) return;
  app.player.authentication.socialId = profile.id;
  app.player.authentication.pictureUrl = socialNetworkClient(app, app.session).pictureUrl(profile.id, token);
}

}  // namespace quillori
