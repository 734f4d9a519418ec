/*
 * Describes the menu's wide level bar and its three level buttons, in the order easy, medium,
 * hard.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The menu of computer opponents.
namespace quillori::data::SINGLEPLAYER {

inline constexpr ButtonRecord BAR{300, 110, "images/21singleplayer/butt_level1.png",
                                  "images/21singleplayer/butt_level2.png", "btnLevel"};
inline constexpr std::array<ButtonRecord, 3> BTN{{
    {101.25F, 111, "images/21singleplayer/butt_easy.png", "images/21singleplayer/butt_easy.png", "btnEasy"},
    {101.25F, 111, "images/21singleplayer/butt_medium.png", "images/21singleplayer/butt_medium.png",
     "btnMedium"},
    {101.25F, 111, "images/21singleplayer/butt_hard.png", "images/21singleplayer/butt_hard.png", "btnHard"},
}};

inline constexpr auto kRecords = std::tie(BAR, BTN);

}  // namespace quillori::data::SINGLEPLAYER
