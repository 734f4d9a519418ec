#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillori::services {

struct StoreProduct {
  std::string productId;
  std::string title;
  std::string description;
  std::string localizedPrice;
};

/// One report of the platform's store.
struct Transaction {
  enum class State {
    Purchased,
    Restored,
    Consumed,
    Cancelled,
    Failed,
    /// The store does not know yet whether it was paid. Another report follows when it does.
    Pending,
    NothingToRestore,
  };

  /// The failures that the player needs no telling of.
  static constexpr int kUserCancelled = -1005;
  static constexpr int kAlreadyOwned = 7;

  State state;
  std::string productId;
  /// Of a failure.
  int errorType = 0;
};

using TransactionListener = std::function<void(const Transaction&)>;

/// The platform's in-app purchases. Every purchase and restore ends in a report to the listener that the
/// service was started with, never from inside the call. The account has been credited by then.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  virtual bool canMakePurchases() const = 0;
  /// Answers the products that the store knows: none when it cannot be reached.
  virtual void loadProducts(const std::vector<std::string>& ids,
                            std::function<void(const std::vector<StoreProduct>&)> listener) = 0;
  virtual void purchase(const std::string& id) = 0;
  /// Google's store sells a product again only once it has been consumed. Nothing is revoked.
  virtual void consumePurchase(const std::vector<std::string>& ids) = 0;
  /// Reports each lasting product that the account has bought.
  virtual void restore() = 0;
  /// Says that a report has been dealt with. Until then, buying the product again only repeats the report.
  virtual void finishTransaction(const Transaction& transaction) = 0;
};

}  // namespace quillori::services
