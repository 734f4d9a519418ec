#pragma once

#include "services/SocialPlugin.hpp"

// Inviting friends to the game through the social network's dialog.
namespace quillori {

class App;

/// Asks the player first, and pays for each friend who has not been invited before.
void inviteForCoins(App& app, services::SocialPlugin& plugin);

/// Opens the dialog at once, and only thanks the player.
void inviteFromFriendList(App& app, engine::Scope& scope, services::SocialPlugin& plugin);

}  // namespace quillori
