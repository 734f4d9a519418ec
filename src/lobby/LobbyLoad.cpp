/*
 * Fetches the lobby's record in two ways and reports both to one listener. The full load asks
 * about ads and then for the record, and its retry repeats that whole chain; the light load sends
 * a single request. Both meet in applySoon(), which fills the progress bar, waits half a second,
 * takes over holdings and account data and then calls onLoaded_. Each kind has its own child scope
 * of the session, so closing one for a new load leaves the other running.
 */
#include "lobby/LobbyLoad.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Journal.hpp"
#include "app/Loading.hpp"
#include "app/Ways.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Progress.hpp"
#include "base/Date.hpp"
#include "data/Achievements.hpp"
#include "services/Backend.hpp"

namespace quillori {
namespace {

using services::Action;
using services::Reply;

/// Lets the full progress bar be seen.
constexpr auto kApplyDelay = 500ms;

}  // namespace

LobbyLoad::LobbyLoad(App& app, Listener onLoaded, std::function<void()> onRecordAsked)
    : app_(app),
      onLoaded_(std::move(onLoaded)),
      onRecordAsked_(std::move(onRecordAsked)),
      full_(app.session.child()),
      light_(app.session.child()) {}

void LobbyLoad::loadLobby() {
  // In the state Lobby the listener shows the lobby when the load ends, unless a match waits to be
  // opened. Left at OnlineMatch, it would go through arrive() and ask about ads a second time.
  if (app_.navigator().state() == GameState::OnlineMatch) app_.navigator().moveTo(GameState::Lobby);
  full_.close();
  attempt_.reset();
  retry(app_, full_,
        {.number = alertNumbers::kLobbyLoad,
         .tag = FromTag::NoInternetConnection,
         .onRefused = giveUp(Kind::Full)},
        [this](const Attempt& attempt) { startChain(attempt); });
}

void LobbyLoad::startChain(const Attempt& attempt) {
  attempt_ = attempt;
  // Say the counter stands at 2 here: the advertising replies reset it, and receive() writes the 2
  // back before it reports a failure, so the retry goes on counting from there.
  retriesSpent_ = app_.retryCount;
  askAboutAds(full_, alertNumbers::kLobbyMatchAds, alertNumbers::kHouseAdDue, [this] {
    // The lobby drops its stale mark in this callback, so it may run only when a request has
    // really left.
    if (requestLobby()) onRecordAsked_();
  });
}

void LobbyLoad::askAboutAds(engine::Scope& scope, int switchNumber, int adNumber,
                            std::function<void()> next) {
  // A refusal only means that there are none.
  Site site = siteOnWayToLobby(app_, switchNumber);
  site.accepts = anyReply;
  request(app_, scope, std::move(site), Action::AreMatchAdsOn, {},
          [this, adNumber, next = std::move(next)](const Reply& reply) {
            // A reply without the flag leaves the switch as it was.
            app_.matchAdsOn = reply.results()["isMyAds2"].flagOr(app_.matchAdsOn);
            app_.houseAd->fetchDueAd(adNumber, next);
          });
}

bool LobbyLoad::requestLobby() {
  if (!attempt_) return false;
  // One try of the load's own retry, which renews the ticket and sends the whole chain again.
  app_.backend->send(full_, services::backendCalls::runCloudScript(app_.ticket(), Action::GetLobby, {}),
                     [this](const std::optional<Reply>& reply) { receive(reply); });
  return true;
}

void LobbyLoad::receive(const std::optional<Reply>& reply) {
  // Taken out before anything else, so one try is reported once at most. A missing reply and an
  // unreadable record both end in the failure steps at the bottom.
  const std::optional<Attempt> attempt = std::exchange(attempt_, std::nullopt);
  if (!attempt) return;
  try {
    if (reply) {
      // Read first, because it throws for a refused or malformed reply, and no counter or reward
      // has been touched by then.
      LobbyRecord record = readLobbyRecord(reply->results(), app_.playerId());
      // Before the lobby is shown, which may ask for a rating.
      app_.achievementChecks->takeKeptCounters(reply->results()["achievement"]);
      takePaidRewards(app_, reply->results()["paidRewards"]);
      app_.achievementChecks->takePaidInvitations(reply->results()["invitedFriends"]);
      applySoon(Kind::Full, std::move(record), *reply);
      return attempt->succeeded();
    }
  } catch (const base::JsonError& error) {
    app_.engine.log(std::string("The lobby could not be loaded: ") + error.what());
  }
  // The chain's earlier replies have reset the counter, which would let it start over for ever.
  app_.retryCount = retriesSpent_;
  app_.navigator().moveTo(GameState::Lobby);
  attempt->failed(reply ? &*reply : nullptr);
}

std::function<void()> LobbyLoad::giveUp(Kind kind) {
  // Asking again would be refused again, and the lobby as it stands is still the player's.
  return [this, kind] {
    app_.engine.log("The back-end keeps refusing the lobby; it stays as it was");
    onLoaded_(kind, std::nullopt);
  };
}

void LobbyLoad::getUpToDateRooms() {
  // Also drops an earlier light answer that is still waiting out its delay, so older lists cannot
  // land on newer ones.
  light_.close();
  request(app_, light_,
          {.number = alertNumbers::kLobbyRooms,
           .alert = {.title = &data::AlertTitles::serverRequestError,
                     .message = &data::AlertMessages::gamesNotLoaded},
           .onRefused = giveUp(Kind::Light)},
          Action::GetLobby, {}, [this](const Reply& reply) {
            applySoon(Kind::Light, readLobbyRecord(reply.results(), app_.playerId()), reply);
          });
}

void LobbyLoad::applySoon(Kind kind, LobbyRecord record, const Reply& reply) {
  app_.loadingOverlay->setLoadingProgress(100);
  for (const std::string& problem : record.skipped) {
    app_.engine.log("A game is left out of the lobby: " + problem);
  }
  if (kind == Kind::Full) storeMatchCounts(record);
  // A power's use kept for a room that is no longer open can never be asked for again.
  if (record.skipped.empty()) {
    std::vector<std::string> open;
    for (const auto* list : {&record.lists.playersTurn, &record.lists.opponentsTurn}) {
      for (const rules::Room& room : *list)
        open.push_back(room.id);
    }
    app_.journal->forgetOnlineRoomsBut(open);
  }

  engine::Scope& scope = kind == Kind::Full ? full_ : light_;
  // The captured reference names a member, full_ or light_, and so outlasts this function. The
  // record is moved in, and the lambda is mutable so that its lists can be moved out again.
  scope.after(kApplyDelay, [this, &scope, kind, record = std::move(record), reply]() mutable {
    takeHoldings(app_, scope, reply, record.holdings, [this] { app_.lobby->followHoldings(); });
    kind == Kind::Full ? storeAccount(record) : storeMatchCounts(record);
    // Runs last, since the drawing that it starts reads the match counts stored above.
    onLoaded_(kind, std::move(record.lists));
  });
}

void LobbyLoad::storeAccount(const LobbyRecord& record) {
  auto& account = app_.player.authentication;
  account.displayName = record.displayName;
  // A date that cannot be parsed leaves the earlier join date in place, while the name is
  // overwritten in either case.
  if (const auto created = base::Date::parse(record.joined)) {
    const auto joined = created->readAsLocalTime() + app_.backend->clockDifference();
    account.joinDate =
        formats::formatLocalTime(std::chrono::system_clock::to_time_t(joined), "%Y-%m-%d %H:%M:%S");
  }
}

void LobbyLoad::storeMatchCounts(const LobbyRecord& record) {
  const auto store = [this](int& counter, std::optional<int> value, int achievement) {
    // A count that the reply lacks changes nothing and checks no achievement; a 0 that is there is
    // stored like any other.
    if (!value) return;
    counter = *value;
    app_.achievementChecks->checkAchievement(achievement);
  };
  store(app_.player.matchesWon, record.matchesWon, data::achievements::kWinMatches);
  store(app_.player.matchesPlayed, record.matchesPlayed, data::achievements::kPlayMatchStart);
}

}  // namespace quillori
