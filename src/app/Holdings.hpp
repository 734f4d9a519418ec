#pragma once

#include "app/State.hpp"
#include "base/Json.hpp"
#include "engine/Scope.hpp"
#include "services/Reply.hpp"

namespace quillori {

class App;

/// What an account owns, as the back-end tells it with the lobby's record and after a purchase.
struct Holdings {
  Entitlements entitlements;
  int coins = 0;
};

/// Throws a JsonError for a reply that does not carry them.
Holdings readHoldings(const base::Field& results);

/// Makes them the player's: opens or locks the backgrounds, and shows the coins in the header bar.
void storeHoldings(App& app, const Holdings& holdings);
/// The same with a reply's holdings, unless it is a refusal or they cannot be read. Whether they were taken.
bool takeHoldings(App& app, const services::Reply& reply);

/// Asks the back-end for the balance and shows it, for a payment whose answer was a replay of older figures
/// or never reached a screen. A failure leaves the balance as it was, until the lobby's next load.
void readCoinsAfresh(App& app, engine::Scope& scope);

}  // namespace quillori
