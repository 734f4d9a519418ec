#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/SocialNetworkClient.hpp"
#include "services/SocialPlugin.hpp"

// What signing in with the social network and linking an account to it have in common.
namespace quillori {

class App;

inline constexpr services::Permissions kFriendsAndEmail{.friends = true, .email = true};

/// A client of the network that the settings name.
services::SocialNetworkClient socialNetworkClient(const App& app, engine::Scope& scope);

using TokenListener = std::function<void(const std::optional<std::string>& token)>;

/// Has the player log in, and answers the token; nothing when the login is cancelled or fails. A login that
/// leaves no token is tried once more, with the permissions `again`.
void logInForToken(services::SocialPlugin& plugin, engine::Scope& scope, services::Permissions again,
                   TokenListener listener);

/// Puts a profile into the player record. One without an id leaves the id and the picture's address alone.
void storeProfile(App& app, const services::SocialProfile& profile, const std::string& token);

}  // namespace quillori
