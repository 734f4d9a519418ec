#pragma once

#include <array>

#include "rules/Level.hpp"
#include "rules/Power.hpp"

/// What things cost and pay. The server charges these amounts and the texts quote them.
namespace quillori::rules::coins {

inline constexpr int kNewAccount = 500;

/// The powers' prices are among their facts (rules/Power.hpp).
constexpr int priceOf(Power power) {
  return factsOf(power).price;
}
inline constexpr int kSuperSwap = 100;
inline constexpr int kSuperCharge = 100;

inline constexpr int kOnlineWin = 50;
inline constexpr int kOnlineDraw = 30;
inline constexpr int kOnlineLoss = 10;

constexpr int forBeating(Level level) {
  return std::array{20, 30, 40}[static_cast<int>(level)];
}
inline constexpr int kComputerDrawOrLoss = 10;

/// The coin doubler multiplies what a match pays.
inline constexpr int kDoublerFactor = 2;

inline constexpr int kFollow = 50;
inline constexpr int kRecommend = 25;
inline constexpr int kScoreShare = 10;
inline constexpr int kInvitedFriend = 10;
inline constexpr int kMaxInvitedFriendsPerCall = 50;
inline constexpr int kRewardedVideo = 20;

}  // namespace quillori::rules::coins
