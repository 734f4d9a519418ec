#pragma once

#include <chrono>
#include <string_view>

#include "data/Records.hpp"

namespace quillori::data {

/// Alpha of the rectangles that catch or block touches: a fully transparent object would receive none.
inline constexpr float kTouchAlpha = 0.005F;
/// Alpha of the black shade behind the computer's loading overlay and behind house ads.
inline constexpr float kDarkShadowAlpha = 0.85F;

/// The dark brown of text on panels.
inline constexpr Colour kPanelTextColour{0.204F, 0.105F, 0.078F};

/// A font and its usual size. Android knows it by its file's name, the other platforms by the face's.
struct FontRecord {
  std::string_view androidName;
  std::string_view faceName;
  float SIZE;

  constexpr std::string_view NAME(bool isAndroid) const { return isAndroid ? androidName : faceName; }
};

inline constexpr FontRecord kDefaultFont{"calibri", "Calibri", 18};
inline constexpr FontRecord kDefaultBoldFont{"calibrib", "Calibri-Bold", 20};

/// The wait before a request that failed, or got no reply, is sent again.
inline constexpr std::chrono::milliseconds kRetryDelay{5000};
/// A request is sent again while the shared retry counter is at most this: five times, counting from 0.
inline constexpr int kMaxRetryCount = 4;
/// The wait before a new screen starts the short transition at whose end it takes touches.
inline constexpr std::chrono::milliseconds kShowMenuDelay{1000};

/// The lobby asks for a rating when the number of matches played is a multiple of this.
inline constexpr int kRatingAskEvery = 5;
/// An opponent can be poked once this many hours have passed since the last move or poke.
inline constexpr int kPokeAfterHours = 6;
/// The rows asked for in one leaderboard request.
inline constexpr int kLeaderboardRows = 100;

/// Vaku cheers a word that is worth more than this.
inline constexpr int kGreatWordPoints = 100;

}  // namespace quillori::data
