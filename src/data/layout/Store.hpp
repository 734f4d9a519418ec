/*
 * Lists what the store draws: offers, premium panels, the doubler, coin packs and their buttons.
 * The records are constants tied into kRecords; kFolder stays out of the tuple because it is a
 * path prefix and not a picture.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The store and the premium pop-ups.
namespace quillori::data::STORE {

// The three offers share one size, 300 by 62, so they stack as even rows.
inline constexpr ButtonRecord BTNADDFREE{300, 62, "images/14shops/butt_adfree1.png",
                                         "images/14shops/butt_adfree2.png", "btnAddFree"};
inline constexpr ButtonRecord BTNBACKGROUNDFREE{300, 62, "images/14shops/butt_backgrounds1.png",
                                                "images/14shops/butt_backgrounds2.png", "btnBGFree"};
// Its pictures are named for a hundred games, while the constant and the record's name speak of
// rooms.
inline constexpr ButtonRecord BTNROOMSFREE{300, 62, "images/14shops/butt_hundredgames1.png",
                                           "images/14shops/butt_hundredgames2.png", "btnRoomsFree"};

inline constexpr Picture BARPREMIUM{300, 280, "images/14shops/bar_premium.png"};
// As wide as BARPREMIUM but 60 higher, 340 against 280.
inline constexpr Picture BARPREMIUMPOPUP{300, 340, "images/14shops/bar_premiumpopup.png"};
inline constexpr ButtonRecord BTNSTOREPREMIUM{150, 48, "images/14shops/butt_premium1.png",
                                              "images/14shops/butt_premium2.png", "btnPremium"};
inline constexpr Picture BARDOUBLER{300, 110, "images/14shops/bar_doubler.png"};
// The name is spelled btnTripller; code that looks it up must use the same spelling.
inline constexpr ButtonRecord BTNRIBBON{96, 44, "images/14shops/butt_doubler1.png",
                                        "images/14shops/butt_doubler2.png", "btnTripller"};

/// The catalogue names a coin pack's picture by its file name in this folder.
inline constexpr std::string_view kFolder = "images/14shops/";
// A catalogue file name joined to kFolder gives one of these paths: obj_storecoin3.png becomes the
// entry at index 2. Renaming a file therefore touches both this list and the catalogue.
inline constexpr PictureList<7> COIN{
    148,
    140,
    {"images/14shops/obj_storecoin1.png", "images/14shops/obj_storecoin2.png",
     "images/14shops/obj_storecoin3.png", "images/14shops/obj_storecoin4.png",
     "images/14shops/obj_storecoin5.png", "images/14shops/obj_storecoin6.png",
     "images/14shops/obj_storecoin7.png"}};
// One record against seven pack pictures: buttons built from it all carry the name btnCoin, so the
// pack has to be known by other means.
inline constexpr ButtonRecord BTNCOIN{120, 38, "images/14shops/butt_coin1.png",
                                      "images/14shops/butt_coin2.png", "btnCoin"};
inline constexpr Picture BARDISCOUNTPOINT{40, 40, "images/14shops/obj_discount.png"};
/// Marks the most popular pack and the best deal.
inline constexpr ButtonRecord BTNEARNCOINS{240, 48, "images/14shops/butt_earncoins1.png",
                                           "images/14shops/butt_earncoins2.png", "btnFreeCoin"};

inline constexpr auto kRecords =
    std::tie(BTNADDFREE, BTNBACKGROUNDFREE, BTNROOMSFREE, BARPREMIUM, BARPREMIUMPOPUP, BTNSTOREPREMIUM,
             BARDOUBLER, BTNRIBBON, COIN, BTNCOIN, BARDISCOUNTPOINT, BTNEARNCOINS);

}  // namespace quillori::data::STORE
