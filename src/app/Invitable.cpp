/*
 * Turns the back-end's number codes for room in a player's match list into an Invitable, and an
 * Invitable into a notice or the upgrade offer. The check functions send the question and pass the
 * verdict, or for the first of them the raw reply, to a listener. The explain functions take such
 * a verdict and choose what the player sees. Nothing is stored between the two steps.
 */
#include "app/Invitable.hpp"

#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Economy.hpp"
#include "data/Texts.hpp"

namespace quillori {
namespace {

constexpr int kFree = 1;
constexpr int kAtFreeLimit = 2;
constexpr int kFull = 3;
constexpr int kNoLimitKnown = -1;

Invitable readInvitable(const base::Field& results) {
  // The player's own verdict comes first, and the opponent's code is read only after a Yes: codes
  // 2 and 3 give NeedsUpgrade, while 1 and 2 give Yes.
  if (const Invitable own = readOwnInvitable(results); own != Invitable::Yes) return own;
  // The free limit stops a player from starting a match, not from being invited to one.
  const int opponent = results["opponentInvitable"].integer();
  if (opponent == kFree || opponent == kAtFreeLimit) return Invitable::Yes;
  return opponent == kFull ? Invitable::OpponentFull : Invitable::Unknown;
}

}  // namespace

Invitable readOwnInvitable(const base::Field& results) {
  switch (results["playerInvitable"].integer()) {
    case kFree: return Invitable::Yes;
    case kAtFreeLimit:
    // For an opponent this same code is not matched and ends as Unknown.
    case kNoLimitKnown: return Invitable::NeedsUpgrade;
    case kFull: return Invitable::PlayerFull;
    default: return Invitable::Unknown;
  }
}

void checkOwnInvitable(App& app, engine::Scope& scope, int spentSite, Site site, ReplyListener listener) {
  app.loadingOverlay->show();
  retry(app, scope, {.number = spentSite}, [=, &app, &scope, isDue = false](const Attempt& pause) mutable {
    // The first run only reports a failure, which makes retry wait and count it; the next run
    // finds isDue set and sends the request. The lambda must be mutable for the flag to last
    // between runs.
    if (!std::exchange(isDue, true)) return pause.failed();
    request(app, scope, site, services::Action::IsPlayerInvitable, {}, listener);
  });
}

void checkInvitable(App& app, engine::Scope& scope, Site site, std::function<void(Invitable)> listener) {
  request(app, scope, std::move(site), services::Action::ArePlayersInvitable,
          {{"PlayFabId", app.opponent.playerId}},
          [&app, listener = std::move(listener)](const services::Reply& reply) {
            // Read before the overlay is hidden: if reading throws, the overlay stays up and the
            // listener is not called.
            const Invitable answer = readInvitable(reply.results());
            app.loadingOverlay->hide();
            listener(answer);
          });
}

void checkRefusedMatch(App& app, engine::Scope& scope, Site site, std::function<void(Invitable)> listener) {
  if (app.player.selection.opponentFrom != OpponentFrom::Random) {
    return checkInvitable(app, scope, std::move(site), std::move(listener));
  }
  // A random opponent is nobody to ask about, so OpponentFull cannot come from this branch.
  request(app, scope, std::move(site), services::Action::IsPlayerInvitable, {},
          [&app, listener = std::move(listener)](const services::Reply& reply) {
            const Invitable answer = readOwnInvitable(reply.results());
            app.loadingOverlay->hide();
            listener(answer);
          });
}

void explainRefusedMatch(App& app, engine::Scope& scope, Invitable answer) {
  const data::Texts& t = app.texts();
  switch (answer) {
    case Invitable::NeedsUpgrade:
      // The notice goes first so that the offer lies over it.
      notices::show(app, scope, t.titles.tooManyGames, t.messages.gameLimitReached);
      return app.offers->showUpgradeOffer();
    case Invitable::PlayerFull:
    case Invitable::OpponentFull: return explainRefusal(app, scope, answer);
    case Invitable::Yes:
    case Invitable::Unknown:
      // Neither has too many games any more: a random opponent was not to be had, or the room was not made.
      if (app.player.selection.opponentFrom == OpponentFrom::Random) {
        return notices::show(app, scope, t.titles.noOpponentFound, t.messages.nobodyToPlay);
      }
      return notices::show(app, scope, t.titles.gameName, t.messages.matchNotLoaded);
  }
}

void explainRefusal(App& app, engine::Scope& scope, Invitable answer, std::function<void()> onClose) {
  if (answer == Invitable::NeedsUpgrade) return app.offers->showUpgradeOffer();
  // Yes and Unknown show nothing, and onClose is then dropped uncalled.
  if (answer != Invitable::PlayerFull && answer != Invitable::OpponentFull) return;
  const data::Texts& t = app.texts();
  notices::show(app, scope, t.titles.tooManyGames,
                answer == Invitable::PlayerFull ? t.messages.atGameLimit : t.messages.opponentAtGameLimit,
                std::move(onClose));
}

}  // namespace quillori
