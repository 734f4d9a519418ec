#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/Economy.hpp"
#include "data/Products.hpp"
#include "engine/Device.hpp"
#include "services/PurchaseService.hpp"

namespace quillori {

/// Starts purchases, and answers the store's reports. It grants nothing itself: after a purchase or a restore
/// it asks the back-end what the account now holds, and brings the screen in line with that.
class InAppPurchases : public Purchases {
 public:
  explicit InAppPurchases(App& app);

  void purchaseProduct(std::string_view productId) override;
  bool isHeld(std::string_view productId) const override;
  void restore() override;
  std::string localizedPrice(std::string_view productId) const override;

 private:
  bool isOn(engine::AppStore appStore) const;
  /// Sells a lasting item only when the account does not hold what it gives.
  void askHoldings(const std::string& productId, data::Product::Kind kind);
  void startPurchase(std::string_view productId);
  void connectToStore();
  void onTransaction(const services::Transaction& transaction);
  void follow(const services::Transaction& transaction);
  const data::Product* findProduct(std::string_view productId) const;
  void consume(const std::string& productId);
  /// Fetches what the account holds now, and shows it; `tellsRestored` then says that purchases came back.
  void refreshEntitlements(bool isRestore, bool tellsRestored);
  void updateScreen();
  void endWithNotice(const std::string& title, const std::string& message);

  engine::Scope sheet_;
  const std::vector<data::Product> products_;
  std::unique_ptr<services::PurchaseService> service_;
  std::map<std::string, std::string, std::less<>> localizedPrices_;
};

}  // namespace quillori
