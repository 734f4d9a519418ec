/*
 * Describes the four ways to start a game and the panel of favourite friends with its two small
 * buttons.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The screen that starts a new game.
namespace quillori::data::CREATEGAME {

// Two abreast take 300, just inside the 304 of BAR. Code that picks by index relies on this order.
inline constexpr std::array<ButtonRecord, 4> BUTTON{{
    {150, 76, "images/5creategame/butt_fbfriend1.png", "images/5creategame/butt_fbfriend2.png",
     "btnFBFriend"},
    {150, 76, "images/5creategame/butt_searchfriend1.png", "images/5creategame/butt_searchfriend2.png",
     "btnSearchFriend"},
    {150, 76, "images/5creategame/butt_random1.png", "images/5creategame/butt_random2.png",
     "btnRandomFriend"},
    {150, 76, "images/5creategame/butt_tutorial1.png", "images/5creategame/butt_tutorial2.png",
     "btnTutorial"},
}};

// The favourite friends.
inline constexpr Picture BAR{304, 250, "images/5creategame/bar_favourites.png"};
inline constexpr ButtonRecord BTNPROCESS{34, 34, "images/5creategame/butt_play1.png",
                                         "images/5creategame/butt_play2.png", "btnFavouriteFriend"};
// Shares its pictures with LOBBY::BTNRESIGN, so redrawing them changes both; the identifier keeps
// the two buttons apart.
inline constexpr ButtonRecord BTNUNFRIEND{22, 22, "images/4mainmenu/butt_resign1.png",
                                          "images/4mainmenu/butt_resign2.png", "btnUnFriend"};

// BUTTON counts as one element here, though it holds four records.
inline constexpr auto kRecords = std::tie(BUTTON, BAR, BTNPROCESS, BTNUNFRIEND);

}  // namespace quillori::data::CREATEGAME
