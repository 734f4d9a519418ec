/*
 * Checks the table's layout numerically, without drawing anything. Metrics are made from a
 * screen's sizes and insets, BoardGeometry is built from them and the height of the header, and
 * the positions it returns are held against the edges and against fixed values.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/Device.hpp"
#include "match/board/BoardGeometry.hpp"

namespace quillori::match {
namespace {

/// The header bar's height on a screen without a notch.
constexpr float kHeader = 48;

TEST(BoardGeometry, OnEveryDeviceTheColumnsFitTheWidthAndNothingIsCovered) {
  // Positions are the centres of cards, so an edge lies half a card away.
  constexpr float kHalfCard = kCardSize.height / 2;
  for (const engine::Device& device : engine::devices()) {
    SCOPED_TRACE(device.name);
    const auto [top, left, bottom, right] = device.safeArea;
    const data::Metrics metrics =
        data::Metrics::of({device.content.width, device.content.height},
                          {device.screen.width, device.screen.height}, {top, left, bottom, right});
    const BoardGeometry geometry(metrics, kHeader + metrics.topInset);

    EXPECT_GE(geometry.cardDeckPos({Side::Own, 0}).x - kCardSize.width / 2, 0);
    EXPECT_LE(geometry.cardDeckPos({Side::Opponent, rules::kColumns - 1}).x + kCardSize.width / 2, metrics.W);
    EXPECT_LE(geometry.stack().y + kHalfCard, geometry.submitIconAt(3).y - data::TABLE::BTNDONE.H / 2);
    for (const std::size_t count : {4, 12}) {
      // y grows downwards. A card may rise above zero by the top inset, but no further.
      EXPECT_GE(geometry.placeInPile({Side::Opponent, 0}, 0, count).y - kHalfCard, -metrics.topInset);
      EXPECT_LE(geometry.placeInPile({Side::Own, 0}, count - 1, count).y + kHalfCard, geometry.barTop());
    }
  }
}

TEST(BoardGeometry, TheFirstColumnStartsAtTheLeftEdgeAndTheOthersFollowAtASeventhOfTheWidth) {
  const data::Metrics metrics = data::Metrics::of({320, 480}, {320, 480}, {});
  const BoardGeometry geometry(metrics, kHeader);
  // Steps of 320 / 7 = 45.71 from 22, rounded to a tenth: 22 + 4 * 45.71 = 204.86 is written as
  // 204.9, which the tolerance allows.
  const std::array expected{22.F, 67.7F, 113.4F, 159.1F, 204.9F, 250.6F, 296.3F};
  for (int column = 0; column < rules::kColumns; ++column) {
    SCOPED_TRACE(column);
    EXPECT_NEAR(geometry.cardDeckPos({Side::Own, column}).x, expected[column], 0.05);
    EXPECT_EQ(geometry.cardDeckPos({Side::Opponent, column}).x, geometry.cardDeckPos({Side::Own, column}).x);
  }
}

}  // namespace
}  // namespace quillori::match
