/*
 * Expands a table of offers into the store's product list, numbering the ids in one run across all
 * offers.
 */
#include "data/Products.hpp"

#include <array>

#include <fmt/format.h>

namespace quillori::data {
namespace {

using enum Product::Kind;

/// What is sold, and under how many consecutive ids.
struct Offer {
  Product::Kind kind;
  int ids;
  std::string_view thanks;
};

// Row order and counts fix the ids: inserting a row or changing a count renumbers every product
// after it.
constexpr std::array<Offer, 12> kOffers{{
    {Premium, 2, "Upgraded to PREMIUM version!"},
    {CoinDoubler, 2, "Coin Trippler purchased!"},
    {Coins, 1, "200 coins purchased!"},
    {Coins, 1, "700 coins purchased!"},
    {Coins, 2, "1,500 coins purchased!"},
    {Coins, 2, "3,000 coins purchased!"},
    {Coins, 2, "7,000 coins purchased!"},
    {Coins, 2, "20,000 coins purchased!"},
    {Coins, 2, "50,000 coins purchased!"},
    {AdFree, 1, "Adv Free purchased!"},
    {Backgrounds, 1, "Background package purchased!"},
    {HundredGames, 1, "100 games purchased!"},
}};

}  // namespace

std::vector<Product> productsOf(std::string_view catalogVersion) {
  // Unknown versions leave here, so below an empty suffix can only mean version 1.
  if (catalogVersion != "1" && catalogVersion != "2") return {};
  const std::string_view suffix = catalogVersion == "2" ? "_u1" : "";

  std::vector<Product> products;
  for (const Offer& offer : kOffers) {
    const int series = offer.kind == CoinDoubler ? 2 : 1;
    for (int i = 0; i < offer.ids; ++i) {
      // The size is read before the push, so numbers start at 001; version 2's first coin doubler
      // follows two premiums and becomes iap_vx_2_003_u1.
      products.push_back(
          {fmt::format("iap_vx_{}_{:03}{}", series, products.size() + 1, suffix), offer.kind, offer.thanks});
    }
  }
  return products;
}

}  // namespace quillori::data
