/*
 * Finds a random opponent through the back-end and leads on to a match, an upgrade offer or the
 * create-game screen. The constructor starts the first request, and from then on each reply or
 * alert button takes the next step: the search reply sets the App's opponent, and the invitable
 * check decides whether the match may start. Calling the search off only sets a flag, which is
 * read when a search reply comes in.
 */
#include "newgame/RandomSearch.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/NewGame.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"
#include "data/Texts.hpp"
#include "newgame/UserInfo.hpp"

namespace quillori {
namespace {

struct SearchResult {
  bool isAccepted = false;
  std::optional<Opponent> found;
};

// A malformed reply gives the empty result, so it counts neither as accepted nor as an opponent
// found. A well-formed reply without `playerData` can still be accepted.
SearchResult readSearchResult(const services::Reply& reply) try {
  const base::Field player = reply.results()["playerData"];
  return {reply.results()["isSuccess"].flagOr(),
          player.present() ? std::optional(readUserInfo(player["UserInfo"])) : std::nullopt};
} catch (const base::JsonError&) {
  return {};
}

}  // namespace

RandomSearch::RandomSearch(engine::Scope& scope, App& app) : scope_(scope), app_(app) {
  app.loadingOverlay->show({.onCancel = scope.guard([this] { isCancelled_ = true; })});
  app.retryCount = 0;
  search();
}

// No screen stands behind the overlay, so one must be back before the no-connection alert takes that down.
Site RandomSearch::siteFor(int number) {
  // Running out of tries while online does nothing here; only the offline case leaves the search.
  return {.number = number, .onExhausted = [this](bool online) {
            if (!online) giveUp();
          }};
}

void RandomSearch::search() {
  Site site = siteFor(alertNumbers::kRandomSearch);
  site.refusedNumber = alertNumbers::kRandomSearchRefused;
  // A search called off ends at whatever reply comes.
  site.accepts = [this](const services::Reply& reply) {
    return isCancelled_ || readSearchResult(reply).isAccepted;
  };
  request(app_, scope_, std::move(site), services::Action::FindRandomOpponent,
          {{"lang", rules::codeOf(app_.player.selection.language)}},
          [this](const services::Reply& reply) { onSearchReply(reply); });
}

// The flag is looked at before the opponent, so a search called off ends on the create-game screen
// even when this reply names a player.
void RandomSearch::onSearchReply(const services::Reply& reply) {
  if (isCancelled_) return giveUp();
  const SearchResult result = readSearchResult(reply);
  // An accepted reply without a player means that nobody was found, and Retry sends the same
  // search again.
  if (!result.found) return askToLookAgain();
  app_.opponent = *result.found;
  checkInvitable(app_, scope_, siteFor(alertNumbers::kRandomSearchInvitable),
                 [this](Invitable answer) { onInvitableAnswer(answer); });
}

void RandomSearch::askToLookAgain() {
  enum Button { kRetry, kCancel };
  const data::Texts& t = app_.texts();
  scope_.alert({t.titles.noOpponentFound,
                t.messages.nobodyToPlay,
                {t.buttons.retry, t.buttons.cancel},
                [this](int button) { button == kRetry ? search() : giveUp(); }});
}

void RandomSearch::onInvitableAnswer(Invitable answer) {
  app_.loadingOverlay->hide();
  switch (answer) {
    case Invitable::Yes:
      app_.achievementChecks->checkAchievement(data::achievements::kChallengeRandomOpponent);
      return app_.gameStart->newGameAgainstOpponent();
    case Invitable::NeedsUpgrade:
      // The overlay hidden above is put back for this way out alone, which goes on to the lobby by
      // the notice's callback.
      app_.loadingOverlay->show();
      notices::show(app_, scope_, app_.texts().titles.tooManyGames, app_.texts().messages.gameLimitReached,
                    [this] { app_.lobby->loadLobby(); });
      return app_.offers->showUpgradeOffer();
    case Invitable::PlayerFull:
    case Invitable::OpponentFull: return explainRefusal(app_, scope_, answer, [this] { giveUp(); });
    case Invitable::Unknown: return giveUp();
  }
}

void RandomSearch::giveUp() {
  scope_.close();
  app_.createGame->show();
}

}  // namespace quillori
