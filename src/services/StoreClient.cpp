/*
 * Sells products through the back-end and reports every outcome to one listener. A purchase loads
 * the price, asks the player, and then sends the payment again and again until an answer settles
 * it. Three containers hold what is still open for a product: a payment without an answer, a
 * purchase not yet finished, and one not yet consumed. purchase() looks at them before it starts
 * anything new. Restores go their own way, but share the ticket renewal and the reporting.
 */
#include "services/StoreClient.hpp"

#include <nlohmann/json.hpp>

namespace quillori::services {
namespace {

using State = Transaction::State;

constexpr int kItemAlreadyOwned = 1030;
// Replies below this code settle a payment. From here on they count as lost, like no reply at all.
constexpr int kFirstServerError = 500;
constexpr auto kResendDelay = 3s;
/// How many answers may be lost before the player stops waiting for one.
constexpr int kPatience = 3;

/// The list `products` of a reply; nothing when there is no usable one.
template <class Read>
auto readProducts(const std::optional<Reply>& reply, Read read) {
  using List = std::vector<std::invoke_result_t<Read, const base::Field&>>;
  std::optional<List> products;
  if (!reply || !reply->ok()) return products;
  try {
    // The list exists before the loop, so an empty reply gives an empty list and not nothing. An
    // unreadable product resets it, and no caller sees half a list.
    products.emplace();
    for (const base::Field& product : reply->data()["products"].list()) {
      products->push_back(read(product));
    }
  } catch (const base::JsonError&) {
    products.reset();
  }
  return products;
}

StoreProduct readProduct(const base::Field& product) {
  return {product["productIdentifier"].text(), product["title"].textOr(), product["description"].textOr(),
          product["localizedPrice"].text()};
}

}  // namespace

StoreClient::StoreClient(engine::Scope& owner, engine::Scope& account, Backend& backend, StoreOptions options)
    : owner_(owner), account_(account), backend_(backend), options_(std::move(options)) {}

void StoreClient::loadProducts(const std::vector<std::string>& ids,
                               std::function<void(const std::vector<StoreProduct>&)> listener) {
  backend_.send(owner_, Call("/store/products", {{"ids", base::Json(ids)}}),
                [listener = std::move(listener)](const std::optional<Reply>& reply) {
                  listener(readProducts(reply, readProduct).value_or(std::vector<StoreProduct>()));
                });
}

void StoreClient::purchase(const std::string& id) {
  // The order matters for Google, where a fresh purchase is in both sets: until it is finished it
  // is reported as Purchased again, and after that as already owned until it is consumed. Neither
  // case sends a payment.
  if (unfinished_.contains(id)) return report({State::Purchased, id});
  if (unconsumed_.contains(id)) return report({State::Failed, id, Transaction::kAlreadyOwned});
  if (const auto open = unsettled_.find(id); open != unsettled_.end()) {
    // The player waits for the payment under way once more, instead of making a second one.
    open->second.losses = 0;
    return;
  }
  // The price request runs in the owner's scope, which the account's may not outlast, so the guard
  // ties the answer to the account.
  loadProducts({id}, account_.guard([this, id](const std::vector<StoreProduct>& known) {
    if (known.empty()) return report({State::Failed, id});
    options_.confirm(known.front(), [this, id](bool confirmed) { afterConfirmation(id, confirmed); });
  }));
}

void StoreClient::afterConfirmation(const std::string& id, bool confirmed) {
  if (!confirmed) {
    return report(isGoogle() ? Transaction{State::Failed, id, Transaction::kUserCancelled}
                             : Transaction{State::Cancelled, id});
  }
  // The id is drawn once for the purchase, and each resend reads it from this entry. The entry
  // must be there before pay(), which looks it up with at().
  unsettled_[id] = {.transactionId = uniqueText()};
  // What is open belongs to the account, so it is forgotten when the account's scope closes.
  // Erasing an id that has already gone does nothing.
  account_.onClose([this, id] {
    unsettled_.erase(id);
    unfinished_.erase(id);
    unconsumed_.erase(id);
  });
  pay(id);
}

void StoreClient::pay(const std::string& id) {
  const std::string& transaction = unsettled_.at(id).transactionId;
  Call call("/store/purchase", {{"productIdentifier", id}, {"transactionId", transaction}},
            options_.ticket());
  // The same key goes with each attempt, which marks a resend as the same payment.
  call.idempotencyKey = transaction;
  backend_.send(account_, call, [this, id](const std::optional<Reply>& reply) {
    // A refused ticket is looked at first, because its reply could otherwise settle the payment as
    // failed.
    if (renewsTicket(reply, unsettled_.at(id).hasRenewedTicket, [this, id] { pay(id); })) return;
    if (reply && reply->code < kFirstServerError) return settle(id, *reply);
    // Losses 1 and 2 stay silent, the third reports Pending, and later ones are silent again
    // because the test is for equality. Resending goes on all the while. A new purchase() sets the
    // count to 0, so Pending can then be reported once more.
    if (++unsettled_.at(id).losses == kPatience) report({State::Pending, id});
    account_.after(kResendDelay, [this, id] { pay(id); });
  });
}

void StoreClient::settle(const std::string& id, const Reply& reply) {
  unsettled_.erase(id);
  if (reply.ok()) {
    unfinished_.insert(id);
    if (isGoogle()) unconsumed_.insert(id);
    return report({State::Purchased, id});
  }
  if (reply.errorCode != kItemAlreadyOwned) return report({State::Failed, id});
  // The other two stores hand an owned product over again, for nothing.
  report(isGoogle() ? Transaction{State::Failed, id, Transaction::kAlreadyOwned}
                    : Transaction{State::Purchased, id});
}

void StoreClient::consumePurchase(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    // Only an id that was waiting is reported, so an unknown one is passed over and one listed
    // twice is reported once.
    if (unconsumed_.erase(id) > 0) report({State::Consumed, id});
  }
}

void StoreClient::restore() {
  restoreWith(false);
}

void StoreClient::restoreWith(bool hasRenewedTicket) {
  backend_.send(account_, Call("/store/restore", {}, options_.ticket()),
                [this, hasRenewedTicket](const std::optional<Reply>& reply) mutable {
                  // The second run starts with the flag set, so a ticket refused again falls
                  // through and is answered like any other failed reply.
                  if (renewsTicket(reply, hasRenewedTicket, [this] { restoreWith(true); })) return;
                  const auto owned = readProducts(reply, [](const base::Field& id) { return id.text(); });
                  // Google's store answers from what the device remembers, and so never fails.
                  if (!owned) return report({isGoogle() ? State::NothingToRestore : State::Failed});
                  if (owned->empty()) return report({State::NothingToRestore});
                  for (const std::string& id : *owned) {
                    report({State::Restored, id});
                  }
                });
}

void StoreClient::finishTransaction(const Transaction& transaction) {
  // Finishing leaves the unconsumed mark alone; only consumePurchase() or the end of the account
  // clears that.
  if (transaction.state == State::Purchased) unfinished_.erase(transaction.productId);
}

bool StoreClient::renewsTicket(const std::optional<Reply>& reply, bool& hasRenewed,
                               std::function<void()> again) {
  if (!reply || reply->errorCode != kNotAuthenticated || !options_.renewTicket) return false;
  // The flag is set before the renewal is tried, so an attempt that cannot begin uses up the one
  // chance too.
  if (std::exchange(hasRenewed, true)) return false;
  return options_.renewTicket(account_.guard(std::move(again)));
}

void StoreClient::report(Transaction transaction) {
  // The listener is called by the account's timer and not from here, so it does not run in the
  // middle of a method that is still changing the sets. The transaction is kept by value until
  // then.
  account_.after(0ms, [this, transaction = std::move(transaction)] { options_.listener(transaction); });
}

}  // namespace quillori::services
