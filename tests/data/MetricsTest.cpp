/*
 * Derives metrics from a content size and a larger visible size, and checks how the insets choose
 * between the two. It also checks which background record goes with a notched display and a
 * language.
 */
#include <gtest/gtest.h>

#include "data/Metrics.hpp"
#include "data/layout/Default.hpp"

namespace quillori::data {
namespace {

constexpr Size kContent{320, 568};
constexpr Size kVisible{330, 693};

TEST(Metrics, APairOfInsetsMakesTheWholeDisplayTheDrawingArea) {
  const Metrics metrics = Metrics::of(kContent, kVisible, {.top = 44, .bottom = 34});
  EXPECT_TRUE(metrics.isNotched);
  EXPECT_EQ(metrics.W, 330);
  EXPECT_EQ(metrics.H, 693);
  EXPECT_EQ(metrics.topInset, 44);
  EXPECT_EQ(metrics.bottomInset, 34);
  // The halves come from the content size even on a notched display: 320 / 2 and 568 / 2, not 330
  // / 2 and 693 / 2.
  EXPECT_EQ(metrics.HW, 160);
  EXPECT_EQ(metrics.HH, 284);
  EXPECT_TRUE(Metrics::of(kContent, kVisible, {.left = 44, .right = 44}).isNotched);
}

TEST(Metrics, InsetsWithoutTheirOppositeAreIgnored) {
  // The last case has two insets, but top and left are not opposite, so it counts like none.
  for (const Insets insets : {Insets{}, Insets{.top = 20}, Insets{.top = 20, .left = 10}}) {
    const Metrics metrics = Metrics::of(kContent, kVisible, insets);
    EXPECT_FALSE(metrics.isNotched);
    EXPECT_EQ(metrics.W, 320);
    EXPECT_EQ(metrics.H, 568);
    EXPECT_EQ(metrics.topInset, 0);
  }
}

TEST(Metrics, OnlyTheNotchedBackgroundDependsOnTheLanguage) {
  using enum rules::Language;
  EXPECT_EQ(DEFAULT::backgroundFor(true, Swedish).W, 360);
  EXPECT_EQ(DEFAULT::backgroundFor(true, Indonesian).W, 337.5F);
  EXPECT_EQ(DEFAULT::backgroundFor(false, Swedish).W, 384);
  EXPECT_EQ(DEFAULT::backgroundFor(true, Dutch).NAME(), "bg_globalX.jpg");
}

}  // namespace
}  // namespace quillori::data
