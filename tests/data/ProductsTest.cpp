/*
 * Checks the product list of a catalogue version: its order, ids, thanks and which products are
 * consumable, with an empty list for the version that is not known.
 */
#include <gtest/gtest.h>

#include "data/Products.hpp"

namespace quillori::data {
namespace {

TEST(Products, AreListedInTheStoresOrderUnderItsIds) {
  const std::vector<Product> products = productsOf("1");
  ASSERT_EQ(products.size(), 19U);
  EXPECT_EQ(products[1].id, "iap_vx_1_002");
  EXPECT_EQ(products[2].id, "iap_vx_2_003");
  EXPECT_EQ(products[3].id, "iap_vx_2_004");
  EXPECT_EQ(products[18].id, "iap_vx_1_019");
  EXPECT_EQ(products[18].thanks, "100 games purchased!");
  for (std::size_t i = 0; i < products.size(); ++i) {
    // Positions 4 to 15 are the consumable ones, 12 of the 19.
    EXPECT_EQ(products[i].isConsumable(), i >= 4 && i < 16) << products[i].id;
  }
}

TEST(Products, FollowTheCatalogueVersion) {
  const Product pack = productsOf("2").at(5);
  EXPECT_EQ(pack.id, "iap_vx_1_006_u1");
  EXPECT_EQ(pack.thanks, "700 coins purchased!");
  EXPECT_TRUE(productsOf("3").empty());
}

}  // namespace
}  // namespace quillori::data
