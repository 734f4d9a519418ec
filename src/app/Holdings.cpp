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

FiguresOrder readFiguresOrder(const base::Field& order) {
  if (!order.present()) return std::nullopt;
  const std::int64_t place = order.largeInteger();
  if (place < 0) throw base::JsonError("an order of figures below 0");
  return place;
}

Holdings readHoldings(const base::Field& results) {
  const auto holds = [&](std::string_view name) { return results[name].integerOr(0) > 0; };
  return {.entitlements = {.isPremium = holds("isPremium"),
                           .isAdFree = holds("isAdFree"),
                           .hasAllBackgrounds = holds("isBackgroundUnlock"),
                           .hasHundredMatches = holds("isHundredRooms"),
                           .hasDoubler = holds("isDoubler"),
                           .matchLimit = results["MaxRoomLimit"].integer({.min = 0})},
          .coins = results["coin"].integer({.min = 0}),
          .order = readFiguresOrder(results["figuresOrder"])};
}

namespace {

/// Whether a figure of this order is older than the one taken: a reply read by the back-end before the
/// change that the taken one came after. A figure without an order is taken as it comes.
bool isOlder(const FiguresOrder& order, std::int64_t taken) {
  return order && *order < taken;
}

void showCoins(App& app, int coins, const FiguresOrder& order, bool countsUp = false) {
  std::int64_t& taken = app.player.figuresTaken.coins;
  if (isOlder(order, taken))
    return app.engine.log(fmt::format("A balance of {} older than the one shown: kept as it was", coins));
  if (order) taken = *order;
  app.player.coins = coins;
  if (!countsUp) app.headerBar->setCoins(coins);
  app.saveRecord();
}

void storeHoldings(App& app, const Holdings& holdings) {
  std::int64_t& taken = app.player.figuresTaken.holdings;
  if (isOlder(holdings.order, taken)) {
    app.engine.log("Holdings older than those taken: kept as they were");
  } else {
    if (holdings.order) taken = *holdings.order;
    app.entitlements = holdings.entitlements;
    // Unlocked, every background is open; locked, all but the first, which is free and stays as it was.
    auto& backgrounds = app.player.unlockedBackgrounds;
    const bool isUnlocked = holdings.entitlements.hasAllBackgrounds;
    std::fill(isUnlocked ? backgrounds.begin() : backgrounds.begin() + 1, backgrounds.end(), isUnlocked);
  }
  // The balance has an order of its own, which a reply that carried the balance alone may have moved on.
  showCoins(app, holdings.coins, holdings.order);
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
                 const base::Field& order, bool countsUp) {
  if (reply.replayed) return readCoinsAfresh(app, scope);
  showCoins(app, balance.integer({.min = 0}), readFiguresOrder(order), countsUp);
}

void takeBalance(App& app, engine::Scope& scope, const services::Reply& reply, int balance,
                 FiguresOrder order) {
  if (reply.replayed) return readCoinsAfresh(app, scope);
  showCoins(app, balance, order);
}

void readCoinsAfresh(App& app, engine::Scope& scope) {
  if (!app.player.authentication.isSignedIn) return;
  request(app, scope, {.keepsCounter = true, .endsSilently = true},
          services::backendCalls::getUserCombinedInfo(app.ticket()), [&app](const services::Reply& reply) {
            showCoins(app, reply.data()["VirtualCurrency"]["DC"].integer({.min = 0}),
                      readFiguresOrder(reply.data()["figuresOrder"]));
          });
}

}  // namespace quillori
