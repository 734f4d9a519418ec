/*
 * Gives the sizes and images of the statistics screen: two panels, a name ribbon, icons, score
 * boxes, flags and a dividing line. kRecords holds references to them all, including the one
 * button.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The statistics screen, and the pop-up that shows another player's.
namespace quillori::data::STATISTICS {

inline constexpr Picture BARPLAYER{300, 76, "images/9statistic/bar_player.png"};
inline constexpr Picture BARSTATISTIC{300, 290, "images/9statistic/bar_statistic.png"};
inline constexpr Picture RIBBONNAME{260, 48, "images/9statistic/obj_ribbonname.png"};

/// Matches played, matches won and best score.
inline constexpr PictureList<3> ICON{
    56,
    56,
    {"images/9statistic/obj_iconplayed.png", "images/9statistic/obj_iconwon.png",
     "images/9statistic/obj_iconbest.png"}};
inline constexpr Picture BOXSCORE{78, 26, "images/9statistic/bar_score.png"};
// Both flags are 190 by 26, the height of BOXSCORE, so a flag and a score box line up in one row.
inline constexpr Picture FLAGHIGHESTSCORE{190, 26, "images/9statistic/obj_flaghighest.png"};
inline constexpr Picture FLAGLONGESTWORD{190, 26, "images/9statistic/obj_flaglongest.png"};
inline constexpr Picture BLUELINE{264, 30, "images/9statistic/bar_line.png"};
// Its pictures belong to the main menu's folder, so a change to those files shows here as well.
inline constexpr ButtonRecord BTNSETTING{200, 44, "images/4mainmenu/butt_setting1.png",
                                         "images/4mainmenu/butt_setting2.png", "btnSetting"};

inline constexpr auto kRecords = std::tie(BARPLAYER, BARSTATISTIC, RIBBONNAME, ICON, BOXSCORE,
                                          FLAGHIGHESTSCORE, FLAGLONGESTWORD, BLUELINE, BTNSETTING);

}  // namespace quillori::data::STATISTICS
