#pragma once

#include "economy/CatalogueItem.hpp"

namespace quillori {

/// Keeps from the latest catalogue the two products that are also offered outside the store.
class StoreCatalogue : public Catalogue {
 public:
  using Catalogue::Catalogue;

  void fetch() override;
  bool isLoaded() const override { return isLoaded_; }
  PricedProduct pricePremium() const override { return pricePremium_; }
  PricedProduct priceCoinDoubler() const override { return priceCoinDoubler_; }
  PricedProduct popUpPremium() const override { return popUpPremium_; }
  PricedProduct upgradePremium() const override { return upgradePremium_; }
  void remakeOffers() override;

 private:
  void goOn();

  bool isLoaded_ = false;
  PricedProduct pricePremium_;
  PricedProduct priceCoinDoubler_;
  PricedProduct popUpPremium_;
  PricedProduct upgradePremium_;
};

}  // namespace quillori
