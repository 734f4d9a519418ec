#pragma once

#include <array>
#include <string_view>

#include <gtest/gtest.h>

#include "data/Constants.hpp"
#include "data/layout/Ending.hpp"
#include "engine/core/Shapes.hpp"
#include "support/Phone.hpp"

namespace quillori::test {

inline float fontSizeOf(const engine::Object& text) {
  return dynamic_cast<const engine::TextNode&>(*text.node()).style().size;
}

/// The second stage of the end panel once its ways on are live: both plates with their photos and names at
/// their own sizes, and the rematch, main-menu and add-friend buttons inside the panel's foot against the
/// computer, or in a row under it elsewhere; the ribbon above the panel's centre.
inline void expectSummaryLaidOut(Phone& phone, bool hasWaysOnInside, std::string_view ribbon) {
  namespace ENDING = data::ENDING;
  const data::Picture& picture = hasWaysOnInside ? ENDING::BARBOT : ENDING::BAR;
  const engine::Box bar = phone.find(picture.NAME()).bounds();
  // A short screen draws the whole panel smaller.
  const float scale = bar.width() / picture.W;
  EXPECT_NEAR(phone.find(ribbon).bounds().centre().y, bar.centre().y - 0.46F * bar.height(), 0.5F);

  const auto photos = phone.sight().named("fotoPlayer");
  ASSERT_EQ(photos.size(), 2U);
  for (const engine::Object& photo : photos) {
    EXPECT_NEAR(photo.bounds().width(), 47 * scale, 0.01F);
    EXPECT_NEAR(photo.bounds().height(), 45 * scale, 0.01F);
  }
  for (const engine::Object& plate : phone.sight().named(ENDING::SCOREBAR.NAME())) {
    EXPECT_NEAR(plate.bounds().width(), ENDING::SCOREBAR.W * scale, 0.01F);
  }
  const auto names = phone.sight().named("textNamePlayer");
  const auto scores = phone.sight().named("textScorePlayer");
  ASSERT_EQ(names.size(), 2U);
  ASSERT_EQ(scores.size(), 2U);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fontSizeOf(names[i]), data::kDefaultFont.SIZE - 8.5F);
    EXPECT_LE(names[i].bounds().width(), (47 - 4) * scale + 0.01F);
    EXPECT_EQ(fontSizeOf(scores[i]), data::kDefaultFont.SIZE - 7);
  }

  constexpr std::array<std::string_view, 3> kWaysOn{"btnEndRematch", "btnEndMainMenu", "btnEndAddFvrtFriend"};
  for (int i = 0; i < std::ssize(kWaysOn); ++i) {
    const engine::Box button = phone.find(kWaysOn[i]).bounds();
    if (hasWaysOnInside) {
      EXPECT_NEAR(button.centre().x, bar.centre().x + 0.27F * (i - 1) * bar.width(), 0.5F) << kWaysOn[i];
      EXPECT_NEAR(button.centre().y, bar.centre().y + 0.35F * bar.height(), 0.5F) << kWaysOn[i];
      EXPECT_GE(button.left, bar.left) << kWaysOn[i];
      EXPECT_LE(button.right, bar.right) << kWaysOn[i];
      EXPECT_LE(button.bottom, bar.bottom) << kWaysOn[i];
      // Three abreast without touching.
      EXPECT_LT(button.width(), 0.27F * bar.width()) << kWaysOn[i];
    } else {
      EXPECT_GE(button.top, bar.bottom) << kWaysOn[i];
    }
  }
  // Nothing else of the panel runs into the ways on.
  const float waysOnTop = phone.find(kWaysOn[0]).bounds().top;
  for (std::string_view share : {"btnEndFB", "btnEndTwitter", "btnEndEmail"}) {
    EXPECT_LE(phone.find(share).bounds().bottom, waysOnTop) << share;
  }
}

}  // namespace quillori::test
