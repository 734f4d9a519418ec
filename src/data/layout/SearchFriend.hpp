/*
 * Holds the two button records of the player search, a wide bar and a small play button, and ties
 * them into kRecords.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The player search.
namespace quillori::data::SEARCHFRIEND {

inline constexpr ButtonRecord BAR{300, 64, "images/6friends/butt_friend1.png",
                                  "images/6friends/butt_friend2.png", "barFriend"};
// Carries the same name as BAR, barFriend, so the name alone does not tell the two apart. Its
// pictures come from the folder of the create-game screen.
inline constexpr ButtonRecord BARBTNPLAY{34, 34, "images/5creategame/butt_play1.png",
                                         "images/5creategame/butt_play2.png", "barFriend"};

inline constexpr auto kRecords = std::tie(BAR, BARBTNPLAY);

}  // namespace quillori::data::SEARCHFRIEND
