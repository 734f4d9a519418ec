#include <gtest/gtest.h>

#include "engine/Device.hpp"
#include "match/board/BoardGeometry.hpp"

namespace quillori::match {
namespace {

/// The header bar's height on a screen without a notch.
constexpr float kHeader = 48;

TEST(BoardGeometry, OnEveryDeviceTheColumnsAreCentredAndNothingIsCovered) {
  constexpr float kHalfCard = kCardSize.height / 2;
  for (const engine::Device& device : engine::devices()) {
    SCOPED_TRACE(device.name);
    const auto [top, left, bottom, right] = device.safeArea;
    const data::Metrics metrics =
        data::Metrics::of({device.content.width, device.content.height},
                          {device.screen.width, device.screen.height}, {top, left, bottom, right});
    const BoardGeometry geometry(metrics, kHeader + metrics.TOPInset);

    EXPECT_NEAR(geometry.cardDeckPos({Side::Own, 3}).x, metrics.HW, 0.01);
    EXPECT_LE(geometry.stack().y + kHalfCard, geometry.submitIconAt(3).y - data::INGAME::BTNDONE.H / 2);
    for (const std::size_t count : {4, 12}) {
      EXPECT_GE(geometry.placeInPile({Side::Opponent, 0}, 0, count).y - kHalfCard, -metrics.TOPInset);
      EXPECT_LE(geometry.placeInPile({Side::Own, 0}, count - 1, count).y + kHalfCard, geometry.barTop());
    }
  }
}

}  // namespace
}  // namespace quillori::match
