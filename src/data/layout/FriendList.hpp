#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The list of friends from the social network.
namespace quillori::data::FRIENDLIST {

inline constexpr SwitchRecord BTNFRIEND{280, 38, "images/6friends/butt_tabfriends.png", "btnFriend"};
inline constexpr SwitchRecord BTNINVITE{280, 38, "images/6friends/butt_tabinvite.png", "btnInvite"};
/// The strip behind the search field; the player search shows it too.
inline constexpr Picture HOLEBAR{384, 48, "images/6friends/bar_hole.png"};

inline constexpr ButtonRecord BAR{300, 64, "images/6friends/butt_friend1.png",
                                  "images/6friends/butt_friend2.png", "friendBar"};
inline constexpr ButtonRecord BARBTNPLAY{34, 34, "images/5creategame/butt_play1.png",
                                         "images/5creategame/butt_play2.png", "friendBar"};
inline constexpr Picture LOADINGPHOTO{40, 40, "images/4mainmenu/butt_topstats1.png"};

/// White, for the stand-in sheets to tint: a chosen friend's mark, and a star of the rating.
inline constexpr Picture TICK{18, 18, "images/6friends/obj_tick.png"};
inline constexpr Picture STAR{42, 42, "images/6friends/obj_ratingstar.png"};

inline constexpr auto kRecords =
    std::tie(BTNFRIEND, BTNINVITE, HOLEBAR, BAR, BARBTNPLAY, LOADINGPHOTO, TICK, STAR);

}  // namespace quillori::data::FRIENDLIST
