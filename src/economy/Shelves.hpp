#pragma once

#include <functional>
#include <vector>

#include "app/State.hpp"
#include "app/Widgets.hpp"
#include "economy/CatalogueItem.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori {

/// The store's scrolling list: the three single items, Premium, the doubler, the coin packs and the way to
/// free coins. What the player owns, and what the catalogue lacks, is not shown and takes no room.
class Shelves {
 public:
  Shelves(engine::Scope& scope, App& app, const engine::Group& screen, const CatalogueItems& items,
          std::function<void()> onFreeCoins);

  /// Opens the list at the part that was asked for; None leaves it at the top.
  void scrollTo(StoreChoice choice);
  /// Follows the entitlements, and returns to the top.
  void updateDisplayAfterPurchase();
  /// Shows only what the account does not hold, where the list stands.
  void followHoldings() { layOut(); }

 private:
  struct Single {
    engine::Group section;
    data::Product::Kind kind;
  };

  void addSingles(const engine::Group& column, const CatalogueItems& items);
  void addPremium(const PricedProduct& product);
  void addDoubler(const PricedProduct& product);
  void addCoinPacks(const CatalogueItems& items);
  void addCoinPack(const CatalogueItem& item, const engine::Group& bar);
  ButtonUse inList(std::function<void()> action) const;
  ButtonUse buying(const PricedProduct& product) const;
  void layOut();
  void scrollTo(const engine::Group& section);

  engine::Scope& scope_;
  App& app_;
  engine::ScrollView list_;
  // The sections. The origin of each is the middle of its upper edge.
  engine::Group invitation_;
  engine::Group premium_;
  engine::Group doubler_;
  engine::Group coins_;
  engine::Group freeCoins_;
  std::vector<Single> singles_;
  float coinsHeight_ = 0;
};

}  // namespace quillori
