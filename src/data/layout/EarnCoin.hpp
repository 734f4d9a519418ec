#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The screen of ways to earn free coins.
namespace quillori::data::EARNCOIN {

/// One way: its row, and the badge of its reward.
struct Way {
  ButtonRecord button;
  Picture COINS;
};

inline constexpr Picture kReward{44, 44, "images/20earncoin/obj_reward.png"};
inline constexpr std::array<Way, 4> SOCIAL{{
    {{300, 72, "images/20earncoin/butt_follow1.png", "images/20earncoin/butt_follow2.png", "btnLikeTwitter"},
     kReward},
    {{300, 72, "images/20earncoin/butt_share1.png", "images/20earncoin/butt_share2.png", "btnTwitter"},
     kReward},
    {{300, 72, "images/20earncoin/butt_invite1.png", "images/20earncoin/butt_invite2.png", "btnFacebook"},
     kReward},
    {{300, 72, "images/20earncoin/butt_video1.png", "images/20earncoin/butt_video2.png", "btnCBVideo"},
     kReward},
}};
inline constexpr auto kRecords = std::tie(SOCIAL);

}  // namespace quillori::data::EARNCOIN
