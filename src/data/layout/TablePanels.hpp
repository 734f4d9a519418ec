/*
 * Describes the pictures and buttons of the table's pop-ups, grouped by the pop-up they serve:
 * announcements, refusals, powers, super charge, swapping, help, rating and offers. It reopens the
 * namespace of Table.hpp, so its names must not clash with the ones there; for that reason the
 * tuple is called kPanelRecords and not kRecords. Several buttons share image files and differ
 * only in the name they carry.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The pop-ups of the match table. The lobby and the offers borrow some of them.
namespace quillori::data::TABLE {

// Its pictures lie in the folder of the account creation screen, so a change to them there changes
// this button too.
inline constexpr ButtonRecord BTNCLOSE{32, 32, "images/2createaccountscreen/butt_close1.png",
                                       "images/2createaccountscreen/butt_close2.png", "btnCloseInfo"};

// Announcements.
inline constexpr Picture BARANNOUNCEMENT{384, 150, "images/12ingame/bar_infoword.png"};
// Smaller than the announcement bar above, which is 384 wide like the table's first set of
// backgrounds.
inline constexpr Picture BARENDTURN{283, 161, "images/12ingame/bar_notification.png"};
inline constexpr Picture SHIELDNOTICE{300, 195, "images/12ingame/obj_shieldofgod.png"};
inline constexpr Picture VAKUWAITING{130, 130, "images/12ingame/obj_vakuwaiting.png"};
inline constexpr Picture WAITINGZZZ{26, 26, "images/12ingame/obj_waitingzzz.png"};

// Refusals.
inline constexpr Picture BARWORDNOTFOUND{250, 130, "images/12ingame/bar_wordnotfound.png"};
// Shares its pictures and its size with BTNOKNOSPECIALACTION and BTNOKADS. Only the name differs,
// so the name is what tells which pop-up a press belongs to.
inline constexpr ButtonRecord BTNOKWORDNOTFOUND{96, 36, "images/12ingame/butt_ok1.png",
                                                "images/12ingame/butt_ok2.png", "btnOKWordNotFound"};
inline constexpr Picture BARNOSPECIALACTION{260, 230, "images/12ingame/bar_nospecialaction.png"};
inline constexpr ButtonRecord BTNOKNOSPECIALACTION{96, 36, "images/12ingame/butt_ok1.png",
                                                   "images/12ingame/butt_ok2.png", "btnHideNoSpecialAction"};
// The same size as BARNOSPECIALACTION, 260 by 230, so the two refusals can share a layout.
inline constexpr Picture BARNOCOIN{260, 230, "images/12ingame/bar_nocoin.png"};
// Its name is btnGoToShop: this button leads on to the shop, where the other refusals have a plain
// OK button.
inline constexpr ButtonRecord BTNNOCOIN{140, 40, "images/12ingame/butt_gotoshop1.png",
                                        "images/12ingame/butt_gotoshop2.png", "btnGoToShop"};

// The powers' panel and the letter grid.
inline constexpr Picture BARSPECIALPOWER{310, 120, "images/12ingame/bar_specialpower.png"};
// A button despite the BAR in its constant; the name it carries is btnBarPowerUse.
inline constexpr ButtonRecord BARPOWERUSE{78, 88, "images/12ingame/butt_poweruse1.png",
                                          "images/12ingame/butt_poweruse2.png", "btnBarPowerUse"};
// Equal in size to BARPOWERUSE, 78 by 88, so it can replace or cover the button without a shift.
inline constexpr Picture BARPOWERUSEGREY{78, 88, "images/12ingame/butt_powerusegrey.png"};
inline constexpr Picture BARCOINSYMBOL{16, 16, "images/12ingame/obj_coinsymbol.png"};
inline constexpr Picture NOTAVAILABLE{92, 56, "images/12ingame/obj_notavailable.png"};
// The same pictures and size as BTNHELPCLOSE under another name, so new artwork for one appears on
// both.
inline constexpr ButtonRecord BTNQUILCLOSE{110, 36, "images/12ingame/butt_closewide1.png",
                                           "images/12ingame/butt_closewide2.png", "btnQuilClose"};

// Super charge.
inline constexpr Picture BARSUPERCHARGE{280, 200, "images/12ingame/bar_supercharge.png"};
inline constexpr Picture VAKUSUPERCHARGE{140, 140, "images/12ingame/obj_vakusupercharge.png"};
// The yes and no buttons are both 104 by 44; side by side they take 208 of the panel's 280, which
// leaves 72 for gaps and margins.
inline constexpr ButtonRecord BTNYESSUPERCHARGE{104, 44, "images/12ingame/butt_chargeyes1.png",
                                                "images/12ingame/butt_chargeyes2.png", "btnOKCharge"};
inline constexpr ButtonRecord BTNNOSUPERCHARGE{104, 44, "images/12ingame/butt_chargeno1.png",
                                               "images/12ingame/butt_chargeno2.png", "btnNOCharge"};

// The swap view.
inline constexpr Picture BARSWAPINFO{290, 64, "images/12ingame/bar_swapinfo.png"};
// Uses the same two files and the same size as the cancel button of the loading overlay, which is
// named bCancel. The names must stay different wherever both can be pressed.
inline constexpr ButtonRecord BTNSWAPCANCEL{96, 44, "images/12ingame/butt_swap1.png",
                                            "images/12ingame/butt_swap2.png", "btnCancelSwap"};
// Equal in size to the cancel button, so the pair stays balanced.
inline constexpr ButtonRecord BTNSWAPOK{96, 44, "images/12ingame/butt_swapok1.png",
                                        "images/12ingame/butt_swapok2.png", "btnOKSwap"};
inline constexpr ButtonRecord BTNSUPERSWAP{190, 48, "images/12ingame/butt_superswap1.png",
                                           "images/12ingame/butt_superswap2.png", "btnSuperSwap"};
// A plain picture and not a button, so it carries no name; its size is that of BTNSUPERSWAP, 190
// by 48.
inline constexpr Picture BARSUPERSWAPGREY{190, 48, "images/12ingame/butt_superswapgrey.png"};
inline constexpr Picture SUPERCHARGEFLYTEXT{64, 64, "images/12ingame/obj_activated.png"};

// The help pages.
inline constexpr PictureList<5> HELP{
    310,
    440,
    {"images/12ingame/obj_help1.png", "images/12ingame/obj_help2.png", "images/12ingame/obj_help3.png",
     "images/12ingame/obj_help4.png", "images/12ingame/obj_help5.png"}};
// The only arrow record of the help pages, and it carries the name btnLeftHelp. An arrow for the
// other direction built from it needs a name of its own to be told apart.
inline constexpr ButtonRecord BTNARROWHELP{30, 40, "images/12ingame/butt_arrowhelp1.png",
                                           "images/12ingame/butt_arrowhelp2.png", "btnLeftHelp"};
// As large as the arrow, 30 by 40, so an arrow that turns grey keeps its place.
inline constexpr Picture BTNARROWHELPGREY{30, 40, "images/12ingame/butt_arrowhelpgrey.png"};
inline constexpr ButtonRecord BTNHELPCLOSE{110, 36, "images/12ingame/butt_closewide1.png",
                                           "images/12ingame/butt_closewide2.png", "btnHelpClose"};

// The request for a rating.
inline constexpr Picture BARRATEUS{280, 180, "images/12ingame/bar_rateus.png"};
// The same size as the super charge answers, 104 by 44, here on a panel that is also 280 wide.
inline constexpr ButtonRecord BTNRATEYES{104, 44, "images/12ingame/butt_rateyes1.png",
                                         "images/12ingame/butt_rateyes2.png", "btnRateYes"};
inline constexpr ButtonRecord BTNRATENO{104, 44, "images/12ingame/butt_rateno1.png",
                                        "images/12ingame/butt_rateno2.png", "btnRateNo"};

/// The offers shown during a match: premium, the coin doubler, inviting, the game's page, sharing and a
/// video.
inline constexpr PictureList<6> OFFER{
    280,
    300,
    {"images/12ingame/obj_adspremium.png", "images/12ingame/obj_adsdoubler.png",
     "images/12ingame/obj_adsinvite.png", "images/12ingame/obj_adspage.png",
     "images/12ingame/obj_adsshare.png", "images/12ingame/obj_adsvideo.png"}};
// One of two buttons for the offers: this one is named btnSubmitUpgradeAds, the other btnOKAds.
// Neither record says which offer is shown, so that has to come from the index into OFFER.
inline constexpr ButtonRecord BTNBUYNOWADS{140, 40, "images/12ingame/butt_buynow1.png",
                                           "images/12ingame/butt_buynow2.png", "btnSubmitUpgradeAds"};
inline constexpr ButtonRecord BTNOKADS{96, 36, "images/12ingame/butt_ok1.png", "images/12ingame/butt_ok2.png",
                                       "btnOKAds"};

// A new record in this header has to be added here by hand; nothing checks the list, and a record
// left out is simply not seen by code that walks the tuple.
inline constexpr auto kPanelRecords =
    std::tie(BTNCLOSE, BARANNOUNCEMENT, BARENDTURN, SHIELDNOTICE, VAKUWAITING, WAITINGZZZ, BARWORDNOTFOUND,
             BTNOKWORDNOTFOUND, BARNOSPECIALACTION, BTNOKNOSPECIALACTION, BARNOCOIN, BTNNOCOIN,
             BARSPECIALPOWER, BARPOWERUSE, BARPOWERUSEGREY, BARCOINSYMBOL, NOTAVAILABLE, BTNQUILCLOSE,
             BARSUPERCHARGE, VAKUSUPERCHARGE, BTNYESSUPERCHARGE, BTNNOSUPERCHARGE, BARSWAPINFO, BTNSWAPCANCEL,
             BTNSWAPOK, BTNSUPERSWAP, BARSUPERSWAPGREY, SUPERCHARGEFLYTEXT, HELP, BTNARROWHELP,
             BTNARROWHELPGREY, BTNHELPCLOSE, BARRATEUS, BTNRATEYES, BTNRATENO, OFFER, BTNBUYNOWADS, BTNOKADS);

}  // namespace quillori::data::TABLE
