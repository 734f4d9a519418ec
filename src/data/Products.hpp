#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillori::data {

/// Something that the store sells.
struct Product {
  enum class Kind { Premium, CoinDoubler, Coins, AdFree, Backgrounds, HundredGames };

  /// Only coins can be bought again.
  bool isConsumable() const { return kind == Kind::Coins; }

  std::string id;
  Kind kind;
  /// The text of the alert after its purchase, English in every language.
  std::string_view thanks;
};

/// The nineteen products of catalogue version "1" or "2", in the order that the store is asked for their
/// prices: two of premium, two of the coin doubler, twelve coin packs, and the three single items. Any other
/// version has none.
std::vector<Product> productsOf(std::string_view catalogVersion);

}  // namespace quillori::data
