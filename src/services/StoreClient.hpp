#pragma once

#include <map>
#include <set>

#include "engine/Device.hpp"
#include "services/Backend.hpp"
#include "services/PurchaseService.hpp"

namespace quillori::services {

struct StoreOptions {
  /// Whose form the reports take.
  engine::AppStore appStore;
  bool canMakePurchases = true;
  /// Of the account that pays.
  std::function<std::string()> ticket;
  /// Gets a fresh ticket for one that the server refused as expired or ended, and then calls back; false,
  /// and nothing is done, when it cannot.
  std::function<bool(std::function<void()> onRenewed)> renewTicket;
  /// Asks the player whether to buy, and answers once.
  std::function<void(const StoreProduct&, std::function<void(bool confirmed)>)> confirm;
  TransactionListener listener;
};

/// The store as `quillori-server` offers it. A payment whose answer is lost is asked about until it is
/// settled, always as the same transaction, so it is neither lost nor made twice.
class StoreClient final : public PurchaseService {
 public:
  /// Purchases and restores end with `account`; the price list needs only `owner`.
  StoreClient(engine::Scope& owner, engine::Scope& account, Backend& backend, StoreOptions options);

  bool canMakePurchases() const override { return options_.canMakePurchases; }
  void loadProducts(const std::vector<std::string>& ids,
                    std::function<void(const std::vector<StoreProduct>&)> listener) override;
  void purchase(const std::string& id) override;
  void consumePurchase(const std::vector<std::string>& ids) override;
  void restore() override;
  void finishTransaction(const Transaction& transaction) override;

 private:
  /// A payment that has been sent and not answered.
  struct Payment {
    std::string transactionId;
    int losses = 0;
    bool hasRenewedTicket = false;
  };

  bool isGoogle() const { return options_.appStore == engine::AppStore::Google; }
  void afterConfirmation(const std::string& id, bool confirmed);
  void pay(const std::string& id);
  void settle(const std::string& id, const Reply& reply);
  void restoreWith(bool hasRenewedTicket);
  /// Whether the reply refused the ticket and a renewal has begun, which then calls `again`. Only once for
  /// each payment or restore: a ticket refused again just after its renewal would be refused for ever.
  bool renewsTicket(const std::optional<Reply>& reply, bool& hasRenewed, std::function<void()> again);
  void report(Transaction transaction);

  engine::Scope& owner_;
  engine::Scope& account_;
  Backend& backend_;
  StoreOptions options_;
  /// By product.
  std::map<std::string, Payment> unsettled_;
  std::set<std::string> unfinished_;
  std::set<std::string> unconsumed_;
};

}  // namespace quillori::services
