#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/screens/Economy.hpp"

namespace quillori {

/// One thing for sale, with its local price.
struct CatalogueItem {
  /// The values of `index`. The coin packs count on from the first.
  enum Index { kPremium = 1, kAdFree, kBackgrounds, kHundredGames, kDoubler, kFirstCoinPack };

  /// What the name of a coin pack begins with: "1,500".
  std::string amount() const { return name.substr(0, name.find(' ')); }

  PricedProduct product;
  std::string name;
  int index = 0;
  /// A plain file name in data::STORE::kFolder, or empty.
  std::string picture;
  /// The discount in per cent, or empty.
  std::string discount;
};

using CatalogueItems = std::vector<CatalogueItem>;

/// The last item with this index; null when there is none.
const CatalogueItem* findItem(const CatalogueItems& items, int index);
/// The first item with this index, where findItem() finds the last.
const CatalogueItem* findFirstItem(const CatalogueItems& items, int index);

/// Asks for the catalogue until it comes, and joins it with the local prices. A broken item is left out.
void requestCatalogue(App& app, engine::Scope& scope, int site, std::function<void(CatalogueItems)> listener);

}  // namespace quillori
