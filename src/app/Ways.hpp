#pragma once

#include "app/Retry.hpp"

// What several screens do on the way to another.
namespace quillori {

/// For a request that is sent on the way to the lobby. The screen that was left has gone by then, so a lost
/// connection ends in the lobby as it was last fetched.
Site siteOnWayToLobby(App& app, int number);

/// Leaves the current screen for the tutorial, which returns to it.
void openTutorial(App& app);

}  // namespace quillori
