#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The bar across the top of every screen. Its titles are with the texts.
namespace quillori::data::HEADERBAR {

/// Only the lowest four tenths show; the rest lies above the screen, or under a notch.
inline constexpr Picture BG{384, 120, "images/4mainmenu/bar_header.png"};
inline constexpr Picture BARTOPTITLE{190, 36, "images/4mainmenu/bar_toptitle.png"};
inline constexpr Picture BOXINFOROOM{140, 40, "images/4mainmenu/bar_inforoom.png"};

inline constexpr ButtonRecord BBACK{40, 34, "images/4mainmenu/butt_back1.png",
                                    "images/4mainmenu/butt_back2.png", "bHeaderBack"};
/// Where the back button rests, except in the match and its chat: level with the lobby's new-game button.
inline constexpr float BBACKX = 28;
inline constexpr ButtonRecord BCHAT{40, 34, "images/4mainmenu/butt_chat1.png",
                                    "images/4mainmenu/butt_chat2.png", "bHeaderChat"};
inline constexpr ButtonRecord BSEARCH{40, 34, "images/4mainmenu/butt_search1.png",
                                      "images/4mainmenu/butt_search2.png", "bHeaderSearch"};
inline constexpr ButtonRecord BSTATS{40, 34, "images/4mainmenu/butt_stats1.png",
                                     "images/4mainmenu/butt_stats2.png", "btnStat"};
inline constexpr ButtonRecord BLEADERBOARD{40, 34, "images/4mainmenu/butt_leaderboard1.png",
                                           "images/4mainmenu/butt_leaderboard2.png", "btnGC"};
inline constexpr ButtonRecord BNEWGAME{112, 34, "images/4mainmenu/butt_newgame1.png",
                                       "images/4mainmenu/butt_newgame2.png", "bHeaderNewGame"};

inline constexpr ButtonRecord BCOINCOUNTER{92, 30, "images/4mainmenu/butt_coincounter1.png",
                                           "images/4mainmenu/butt_coincounter2.png", "bHeaderCoin"};
inline constexpr ButtonRecord BCOINCOUNTERMATCH{70, 30, "images/4mainmenu/butt_coincounteringame1.png",
                                                "images/4mainmenu/butt_coincounteringame2.png",
                                                "bHeaderCoinInGame"};
inline constexpr Picture BCOINCOUNTERSTORE{70, 30, "images/4mainmenu/bar_coincounterstore.png"};

/// The badge of unread messages. The help pages use it as a page mark, and PAGE for the page shown.
inline constexpr Picture BCHATBADGE{18, 18, "images/4mainmenu/obj_chatbadge.png"};
inline constexpr Picture PAGE{18, 18, "images/4mainmenu/obj_page.png"};

inline constexpr auto kRecords =
    std::tie(BG, BARTOPTITLE, BOXINFOROOM, BBACK, BCHAT, BSEARCH, BSTATS, BLEADERBOARD, BNEWGAME,
             BCOINCOUNTER, BCOINCOUNTERMATCH, BCOINCOUNTERSTORE, BCHATBADGE, PAGE);

}  // namespace quillori::data::HEADERBAR
