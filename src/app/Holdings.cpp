#include "app/Holdings.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Retry.hpp"

namespace quillori {

bool Entitlements::holds(data::Product::Kind kind) const {
  using enum data::Product::Kind;
  switch (kind) {
    case Premium: return isPremium;
    case CoinDoubler: return hasDoubler;
    case Coins: return false;
    case AdFree: return isPremium || isAdFree;
    case Backgrounds: return isPremium || hasAllBackgrounds;
    case HundredGames: return isPremium || hasHundredMatches;
  }
  return false;
}

Holdings readHoldings(const base::Field& results) {
  const auto holds = [&](std::string_view name) { return results[name].integerOr(0) > 0; };
  return {.entitlements = {.isPremium = holds("isPremium"),
                           .isAdFree = holds("isAdFree"),
                           .hasAllBackgrounds = holds("isBackgroundUnlock"),
                           .hasHundredMatches = holds("isHundredRooms"),
                           .hasDoubler = holds("isDoubler"),
                           .matchLimit = results["MaxRoomLimit"].integer({.min = 0})},
          .coins = results["coin"].integer({.min = 0})};
}

namespace {

void showCoins(App& app, int coins, bool countsUp = false) {
  app.player.coins = coins;
  if (!countsUp) app.headerBar->setCoins(coins);
  app.saveRecord();
}

void storeHoldings(App& app, const Holdings& holdings) {
  app.entitlements = holdings.entitlements;
  // Unlocked, every background is open; locked, all but the first, which is free and stays as it was.
  auto& backgrounds = app.player.unlockedBackgrounds;
  const bool isUnlocked = holdings.entitlements.hasAllBackgrounds;
  std::fill(isUnlocked ? backgrounds.begin() : backgrounds.begin() + 1, backgrounds.end(), isUnlocked);
  app.player.coins = holdings.coins;
  app.headerBar->setCoins(holdings.coins);
}

/// Asks the back-end for the holdings, for a reply that carried older ones. A failure leaves them as they
/// were, until the lobby's next load.
void readHoldingsAfresh(App& app, engine::Scope& scope, std::function<void()> onTaken) {
  if (!app.player.authentication.isSignedIn) return;
  request(app, scope, {.keepsCounter = true, .endsSilently = true}, services::Action::GetPurchases, {},
          [&app, onTaken = std::move(onTaken)](const services::Reply& reply) {
            const Holdings holdings = readHoldings(reply.results());
            // The holdings as they stand are never a repeat's, and asking once more would go on for ever.
            if (reply.replayed)
              return app.engine.log("The holdings asked afresh came as a replay: kept as they were");
            storeHoldings(app, holdings);
            if (onTaken) onTaken();
          });
}

}  // namespace

void takeHoldings(App& app, engine::Scope& scope, const services::Reply& reply, const Holdings& holdings,
                  std::function<void()> onTaken) {
  if (reply.replayed) return readHoldingsAfresh(app, scope, std::move(onTaken));
  storeHoldings(app, holdings);
  if (onTaken) onTaken();
}

void takeHoldings(App& app, engine::Scope& scope, const services::Reply& reply,
                  std::function<void()> onTaken) {
  if (!reply.ok()) return;
  Holdings holdings;
  try {
    holdings = readHoldings(reply.results());
  } catch (const base::JsonError& error) {
    return app.engine.log(fmt::format("Unusable holdings in {}: {}", reply.request, error.what()));
  }
  takeHoldings(app, scope, reply, holdings, std::move(onTaken));
}

void takePaidRewards(App& app, const base::Field& names) {
  PlayerRecord::SocialMarks& marks = app.player.social;
  const PlayerRecord::SocialMarks before = marks;
  for (const base::Field& name : names.listOrEmpty()) {
    const std::string reward = name.textOr();
    if (reward == "follow") marks.followedOnMicroblog = true;
    if (reward == "recommend") marks.sharedOnMicroblog = true;
  }
  if (marks.followedOnMicroblog != before.followedOnMicroblog ||
      marks.sharedOnMicroblog != before.sharedOnMicroblog) {
    app.saveRecord();
  }
}

void takeBalance(App& app, engine::Scope& scope, const services::Reply& reply, const base::Field& balance,
                 bool countsUp) {
  if (reply.replayed) return readCoinsAfresh(app, scope);
  showCoins(app, balance.integer({.min = 0}), countsUp);
}

void takeBalance(App& app, engine::Scope& scope, const services::Reply& reply, int balance) {
  if (reply.replayed) return readCoinsAfresh(app, scope);
  showCoins(app, balance);
}

void readCoinsAfresh(App& app, engine::Scope& scope) {
  if (!app.player.authentication.isSignedIn) return;
  request(app, scope, {.keepsCounter = true, .endsSilently = true},
          services::backendCalls::getUserCombinedInfo(app.ticket()), [&app](const services::Reply& reply) {
            showCoins(app, reply.data()["VirtualCurrency"]["DC"].integer({.min = 0}));
          });
}

}  // namespace quillori
