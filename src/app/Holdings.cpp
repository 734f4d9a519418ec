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

void storeHoldings(App& app, const Holdings& holdings) {
  app.entitlements = holdings.entitlements;
  // Unlocked, every background is open; locked, all but the first, which is free and stays as it was.
  auto& backgrounds = app.player.unlockedBackgrounds;
  const bool isUnlocked = holdings.entitlements.hasAllBackgrounds;
  std::fill(isUnlocked ? backgrounds.begin() : backgrounds.begin() + 1, backgrounds.end(), isUnlocked);
  app.player.coins = holdings.coins;
  app.headerBar->setCoins(holdings.coins);
}

bool takeHoldings(App& app, const services::Reply& reply) {
  if (!reply.ok()) return false;
  try {
    storeHoldings(app, readHoldings(reply.results()));
    return true;
  } catch (const base::JsonError& error) {
    app.engine.log(fmt::format("Unusable holdings in {}: {}", reply.request, error.what()));
    return false;
  }
}

void readCoinsAfresh(App& app, engine::Scope& scope) {
  if (!app.player.authentication.isSignedIn) return;
  request(app, scope, {.keepsCounter = true, .endsSilently = true},
          services::backendCalls::getUserCombinedInfo(app.ticket()), [&app](const services::Reply& reply) {
            app.player.coins = reply.data()["VirtualCurrency"]["DC"].integer({.min = 0});
            app.headerBar->setCoins(app.player.coins);
            app.saveRecord();
          });
}

}  // namespace quillori
