#pragma once

#include <functional>

#include "app/Retry.hpp"

namespace quillori {

/// Whether the player and an opponent both have room for another match.
enum class Invitable {
  Yes,
  /// The player is at the free game limit, which Premium lifts.
  NeedsUpgrade,
  PlayerFull,
  OpponentFull,
  /// A code that this version does not know.
  Unknown,
};

/// Asks about the player alone, behind the loading overlay. The question goes out as a first re-send would:
/// after the pause, and counted as one. `spentSite` numbers the alert for when none is left.
void checkOwnInvitable(App& app, engine::Scope& scope, int spentSite, Site site, ReplyListener listener);
/// What a reply says of the player alone.
Invitable readOwnInvitable(const base::Field& results);

/// Asks about `App::opponent`, and takes the loading overlay down when the answer is there.
void checkInvitable(App& app, engine::Scope& scope, Site site, std::function<void(Invitable)> listener);

/// Asks why the services would not start the match that the player chose: about the opponent too when one was
/// chosen. Games and invitations that came after the choice count as well.
void checkRefusedMatch(App& app, engine::Scope& scope, Site site, std::function<void(Invitable)> listener);
/// Tells the player why the match did not start. At the free limit the upgrade is offered over the notice.
void explainRefusedMatch(App& app, engine::Scope& scope, Invitable answer);

/// Says which of the two has too many games, or offers the upgrade. `onClose` follows a notice only.
void explainRefusal(App& app, engine::Scope& scope, Invitable answer, std::function<void()> onClose = {});

}  // namespace quillori
