#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/State.hpp"
#include "base/Json.hpp"
#include "engine/Scope.hpp"
#include "services/Reply.hpp"

namespace quillori {

class App;

/// Where a reply's figures stand in the order of the account's changes, which the back-end answers beside
/// them (`figuresOrder`): a later change has a higher place. None from a back-end that keeps no order.
using FiguresOrder = std::optional<std::int64_t>;

/// Throws a JsonError for an order that is no count.
FiguresOrder readFiguresOrder(const base::Field& order);

/// What an account owns, as the back-end tells it with the lobby's record and after a purchase.
struct Holdings {
  Entitlements entitlements;
  int coins = 0;
  FiguresOrder order;
};

/// Throws a JsonError for a reply that does not carry them.
Holdings readHoldings(const base::Field& results);

/// The one way in which a reply that carries the holdings sets them: opens or locks the backgrounds, and
/// shows the coins in the header bar. Replies come in any order, and a lobby's is taken some time after it
/// came, so neither the holdings nor the coins are taken from one older than those taken already (as their
/// orders say). A replayed answer's holdings are those of its first time, which the device may have heard of
/// since, so for one they are asked afresh instead (its order, that of its first time, would keep it out
/// anyway). `onTaken` follows whenever they were set or found older, at once or by the fresh answer.
void takeHoldings(App& app, engine::Scope& scope, const services::Reply& reply, const Holdings& holdings,
                  std::function<void()> onTaken = {});
/// The same with a reply's own holdings. A refusal, or holdings that cannot be read, sets nothing.
void takeHoldings(App& app, engine::Scope& scope, const services::Reply& reply,
                  std::function<void()> onTaken = {});

/// Marks the rewards paid once in an account's life that `names` lists (`paidRewards`), such as "follow",
/// also those paid to another device of the account or before a reinstall. What is paid stays paid, so an
/// older reply that does not yet name a reward takes nothing back.
void takePaidRewards(App& app, const base::Field& names);

/// The one way in which a reply that carries the balance, a refusal's included, sets it: with `order`, the
/// balance's place beside it, it takes none older than the balance taken already, which a reply that was
/// read before a later change may be. A replayed answer carries the balance of its first time, which the
/// device may have heard of since, so for one the balance is asked afresh instead (its order would keep it
/// out anyway); any other gives its own. Throws a JsonError for a balance or an order that is no count.
/// `countsUp`: a screen counts the header up to the balance itself.
void takeBalance(App& app, engine::Scope& scope, const services::Reply& reply, const base::Field& balance,
                 const base::Field& order, bool countsUp = false);
/// The same with a balance that has been read already.
void takeBalance(App& app, engine::Scope& scope, const services::Reply& reply, int balance,
                 FiguresOrder order);

/// Asks the back-end for the balance and shows it, for a payment whose answer was a replay of older figures
/// or never reached a screen. A failure leaves the balance as it was, until the lobby's next load.
void readCoinsAfresh(App& app, engine::Scope& scope);

}  // namespace quillori
