#pragma once

#include "app/Widgets.hpp"
#include "app/screens/Economy.hpp"

namespace quillori {

/// The three pop-ups, one at a time, on a shade over everything. One stays open while its purchase runs.
class PremiumOffers : public Offers {
 public:
  explicit PremiumOffers(App& app);

  void showPremiumOffer() override;
  void showPremiumGoldOffer() override;
  void showUpgradeOffer() override;
  void hidePremiumGoldOffer() override;
  void closeAtOnce() override { scope_.close(); }

 private:
  /// Brings up an empty pop-up, unless the catalogue has to be fetched first.
  enum class Kind { Premium, PremiumGold, Upgrade };
  bool open(Kind kind);
  void addCloseButton(const data::Picture& bar, std::string_view id);
  ButtonUse whileOpen(void (PremiumOffers::*action)());
  void buy();
  /// What the pop-up that is open sells.
  PricedProduct product() const;
  void close();

  engine::Scope scope_;
  engine::Group popUp_;
  engine::Object shade_;
  bool isClosing_ = false;
  Kind kind_ = Kind::Premium;
};

}  // namespace quillori
