/*
 * Describes the pieces from which the achievements and leaderboards screen is put together: tabs,
 * a panel frame with edges over its list, and rows. Pictures that stand in for one another share a
 * PictureList, which has one size for all its files and is read by index. Widths are matched by
 * hand, 304 for the frame and 280 for the rows, so a change to one piece has to be carried to the
 * others.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The achievements and leaderboards screen. The achievements themselves are in data/Achievements.hpp.
namespace quillori::data::ACHIEVEMENTS {

// The tabs, each plain and chosen.
inline constexpr PictureList<2> BTNMOSTWIN{
    98, 40, {"images/16achievement/butt_mostwin1.png", "images/16achievement/butt_mostwin2.png"}};
// Index 0 is the plain tab and 1 the chosen one, as in the other two lists.
inline constexpr PictureList<2> BTNLEADERBOARD{
    98, 40, {"images/16achievement/butt_leaderboard1.png", "images/16achievement/butt_leaderboard2.png"}};
inline constexpr PictureList<2> BTNACHIEVEMENT{
    98, 40, {"images/16achievement/butt_achievement1.png", "images/16achievement/butt_achievement2.png"}};

// A panel's frame (its top by tab: best scores, most wins, achievements) and the edges laid over its list.
inline constexpr PictureList<3> MAINBARTOP{
    304,
    56,
    {"images/16achievement/bar_maintop1.png", "images/16achievement/bar_maintop2.png",
     "images/16achievement/bar_maintop3.png"}};
// Top and bottom take 56 + 24 = 80, so a panel 400 high leaves 320 for the middle, sixteen times
// this height.
inline constexpr Picture MAINBARMID{304, 20, "images/16achievement/bar_mainmid.png"};
inline constexpr Picture MAINBARBOTTOM{304, 24, "images/16achievement/bar_mainbottom.png"};
// The edges repeat the frame's 304 so that they line up with it, but this one is 16 high against
// the top's 56.
inline constexpr Picture MAINBARTOP_B{304, 16, "images/16achievement/bar_edgetop.png"};
inline constexpr Picture MAINBARMID_B{304, 20, "images/16achievement/bar_edgemid.png"};
inline constexpr Picture MAINBARBOTTOM_B{304, 24, "images/16achievement/bar_edgebottom.png"};

// The rows.
inline constexpr Picture BARDEFAULT{280, 56, "images/16achievement/bar_achievement.png"};
inline constexpr Picture ICONCOVER{46, 46, "images/16achievement/obj_iconcover.png"};
// This row, the player's own and the info button share an identifier, so the identifier alone
// cannot tell which of them was pressed.
inline constexpr ButtonRecord BAR{280, 56, "images/16achievement/butt_rank1.png",
                                  "images/16achievement/butt_rank2.png", "btnOpponentStatistic"};
inline constexpr ButtonRecord BARPLAYER{280, 56, "images/16achievement/butt_rankplayer1.png",
                                        "images/16achievement/butt_rankplayer2.png", "btnOpponentStatistic"};
inline constexpr ButtonRecord BTNINFO{28, 28, "images/16achievement/butt_info1.png",
                                      "images/16achievement/butt_info2.png", "btnOpponentStatistic"};
inline constexpr Picture PLAYERLINE{280, 4, "images/16achievement/obj_playerline.png"};
inline constexpr ButtonRecord BTNSHOWMORE{140, 34, "images/16achievement/butt_showmore1.png",
                                          "images/16achievement/butt_showmore2.png", "btnShowMore"};

inline constexpr auto kRecords = std::tie(
    BTNMOSTWIN, BTNLEADERBOARD, BTNACHIEVEMENT, MAINBARTOP, MAINBARMID, MAINBARBOTTOM, MAINBARTOP_B,
    MAINBARMID_B, MAINBARBOTTOM_B, BARDEFAULT, ICONCOVER, BAR, BARPLAYER, BTNINFO, PLAYERLINE, BTNSHOWMORE);

}  // namespace quillori::data::ACHIEVEMENTS
