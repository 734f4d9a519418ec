/*
 * Describes what the lobby shows from top to bottom: a row of small buttons, the long buttons, the
 * boxes with their game rows, and the sharing and settings buttons below. It also holds the pace
 * buttons, the language marks and the flags of the download pop-up. Buttons that do the same job
 * in several places repeat an identifier, while the tables that go by language are read by index.
 * Sizes are chosen to nest, rows of 280 in boxes of 308, so they should be changed together.
 */
#pragma once

#include <tuple>

#include "data/Constants.hpp"
#include "data/Records.hpp"
#include "data/layout/Default.hpp"

/// The lobby.
namespace quillori::data::LOBBY {

/// Also behind the friends, earn-coins, single-player and statistics screens. Its tall form is the same
/// in every language.
inline constexpr Backdrop<Picture> BG = DEFAULT::BG;

/// The disc that every profile picture is cut to, at about half this size.
inline constexpr Picture MASKPHOTO{96, 96, "images/4mainmenu/mask_photo.png"};

// The top row.
inline constexpr ButtonRecord BTNFREECOIN{96, 44, "images/4mainmenu/butt_freecoin1.png",
                                          "images/4mainmenu/butt_freecoin2.png", "btnFreeCoin"};
// The four buttons of the top row are all 96 by 44, so one can replace another without moving the
// rest. Side by side they take 4 * 96 = 384, the full width of BG's plain form, with no room for
// gaps.
inline constexpr ButtonRecord BTNUPGRADE{96, 44, "images/4mainmenu/butt_upgrade1.png",
                                         "images/4mainmenu/butt_upgrade2.png", "btnUpgrade"};
inline constexpr ButtonRecord BTNPREMIUM{96, 44, "images/4mainmenu/butt_premium1.png",
                                         "images/4mainmenu/butt_premium2.png", "btnPremiumAccnt"};
inline constexpr ButtonRecord BTNCOOLSTUFF{96, 44, "images/4mainmenu/butt_store1.png",
                                           "images/4mainmenu/butt_store2.png", "btnCoolStuff"};

// Carries the same identifier as the tutorial button in CREATEGAME::BUTTON, so code that goes by
// identifier sees the two as one.
inline constexpr ButtonRecord BTNTUTORIAL{300, 64, "images/4mainmenu/butt_howtoplay1.png",
                                          "images/4mainmenu/butt_howtoplay2.png", "btnTutorial"};
inline constexpr ButtonRecord BTNSINGLEPLAYER{300, 64, "images/4mainmenu/butt_singlemode1.png",
                                              "images/4mainmenu/butt_singlemode2.png", "btnSinglePlayer"};
// Repeats the identifier of HEADERBAR::BNEWGAME; renaming one without the other would part the two
// buttons.
inline constexpr ButtonRecord BTNCREATEGAME{300, 64, "images/4mainmenu/butt_createlong1.png",
                                            "images/4mainmenu/butt_createlong2.png", "bHeaderNewGame"};

// The boxes that list the games, each with a ribbon for its title.
inline constexpr Picture BOXTURN{308, 260, "images/4mainmenu/bar_boxturn.png"};
// As wide as BOXTURN and 110 lower, so the rows keep their place across the box whichever of the
// two is drawn.
inline constexpr Picture BOXTURNSMALL{308, 150, "images/4mainmenu/bar_boxturnsmall.png"};
inline constexpr Picture BOXCOMPLETEGAME{308, 280, "images/4mainmenu/bar_boxcomplete.png"};

// A game's row, and what lies on it.
inline constexpr ButtonRecord BTNGAMEROW_BIG{280, 96, "images/4mainmenu/butt_rowinvite1.png",
                                             "images/4mainmenu/butt_rowinvite2.png", "btnYourTurn"};
// The two rows differ in height but not in identifier, so a press is reported alike for both. With
// 96 against 68, a list that mixes them has to add up the heights of its rows: two small and one
// big take 2 * 68 + 96 = 232, which fits in BOXTURN's 260.
inline constexpr ButtonRecord BTNGAMEROW_SMALL{280, 68, "images/4mainmenu/butt_row1.png",
                                               "images/4mainmenu/butt_row2.png", "btnYourTurn"};
// The size of BTNGAMEROW_SMALL with an identifier of its own, which is what sets a finished game
// apart when it is pressed.
inline constexpr ButtonRecord BTNGAMEROW_SMALL_COMPLETED{280, 68, "images/4mainmenu/butt_rowcomplete1.png",
                                                         "images/4mainmenu/butt_rowcomplete2.png",
                                                         "btnComplete"};
// Accept and decline are equally wide, and together take 182 of a row's 280, which leaves 98 for
// the margins and the gap.
inline constexpr ButtonRecord BTNACCEPT{91, 22, "images/4mainmenu/butt_accept1.png",
                                        "images/4mainmenu/butt_accept2.png", "btnAccept"};
inline constexpr ButtonRecord BTNREJECT{91, 22, "images/4mainmenu/butt_decline1.png",
                                        "images/4mainmenu/butt_decline2.png", "btnReject"};
// As high as the accept, decline and poke buttons, so that they can share a line.
inline constexpr ButtonRecord BTNRESIGN{22, 22, "images/4mainmenu/butt_resign1.png",
                                        "images/4mainmenu/butt_resign2.png", "btnYouResign"};
inline constexpr ButtonRecord BTNPOKE{52, 22, "images/4mainmenu/butt_poke1.png",
                                      "images/4mainmenu/butt_poke2.png", "btnOppntPuff"};
// A plain picture without an identifier, so unlike the buttons around it, it has nothing to be
// known by when pressed.
inline constexpr Picture CHATBADGE{20, 20, "images/4mainmenu/obj_chatnotif.png"};

// The choice of pace. Their captions read the same in every language.
inline constexpr ButtonRecord BTN_NORMAL_MODE{.W = 91,
                                              .H = 22,
                                              .DEFAULTFILE = "images/4mainmenu/butt_accept1.png",
                                              .OVERFILE = "images/4mainmenu/butt_accept1.png",
                                              .ID = "btnNormalMode",
                                              .LABEL = "NORMAL MODE",
                                              .FONTSIZE = kDefaultFont.SIZE - 5};
// Both files are the same, so the button looks no different while it is held. The picture is the
// plain one of BTNREJECT at the same 91 by 22, and the caption is drawn over it, five below the
// default font size so that it follows when that changes. The fields are named because some are
// skipped; they must stay in the order in which ButtonRecord declares them.
inline constexpr ButtonRecord BTN_FAST_MODE{.W = 91,
                                            .H = 22,
                                            .DEFAULTFILE = "images/4mainmenu/butt_decline1.png",
                                            .OVERFILE = "images/4mainmenu/butt_decline1.png",
                                            .ID = "btnFastMode",
                                            .LABEL = "FAST MODE",
                                            .FONTSIZE = kDefaultFont.SIZE - 5};

/// The mark of a game's language, in the order of the language list.
inline constexpr PictureList<9> BARLANG{
    30,
    22,
    {"images/4mainmenu/bar_lang_1en.png", "images/4mainmenu/bar_lang_2nl.png",
     "images/4mainmenu/bar_lang_3se.png", "images/4mainmenu/bar_lang_4fr.png",
     "images/4mainmenu/bar_lang_5br.png", "images/4mainmenu/bar_lang_6it.png",
     "images/4mainmenu/bar_lang_7de.png", "images/4mainmenu/bar_lang_8es.png",
     "images/4mainmenu/bar_lang_9in.png"}};

// Below the boxes.
inline constexpr ButtonRecord BTNSHAREMICROBLOG{136, 42, "images/4mainmenu/butt_tweet1.png",
                                                "images/4mainmenu/butt_tweet2.png", "btnTwitter"};
// Matches BTNSHAREMICROBLOG in size, so the pair takes 272 and leaves 28 of a 300 width for the
// gap.
inline constexpr ButtonRecord BTNSOCIALLIKE{136, 42, "images/4mainmenu/butt_like1.png",
                                            "images/4mainmenu/butt_like2.png", "btnLikeFB"};
inline constexpr ButtonRecord BTNRATEUS{200, 44, "images/4mainmenu/butt_rateus1.png",
                                        "images/4mainmenu/butt_rateus2.png", "btnRateUs"};
// Has the 300 by 64 of the long buttons but is a Picture, with neither a second image nor an
// identifier.
inline constexpr Picture BARBESTSCORE{300, 64, "images/4mainmenu/bar_bestscore.png"};
// The same size as BTNRATEUS, so the two line up when they are stacked.
inline constexpr ButtonRecord BTNSETTING{200, 44, "images/4mainmenu/butt_setting1.png",
                                         "images/4mainmenu/butt_setting2.png", "btnSetting"};

/// The flags of the download pop-up: every language but English, in the order of the language list.
inline constexpr std::array<ButtonRecord, 8> FLAGDOWNLOAD{{
    {200, 150, "images/4mainmenu/butt_download_2nl1.png", "images/4mainmenu/butt_download_2nl2.png",
     "btnDwnldDict"},
    {200, 150, "images/4mainmenu/butt_download_3se1.png", "images/4mainmenu/butt_download_3se2.png",
     "btnDwnldDict"},
    {200, 150, "images/4mainmenu/butt_download_4fr1.png", "images/4mainmenu/butt_download_4fr2.png",
     "btnDwnldDict"},
    {200, 150, "images/4mainmenu/butt_download_5br1.png", "images/4mainmenu/butt_download_5br2.png",
     "btnDwnldDict"},
    {200, 150, "images/4mainmenu/butt_download_6it1.png", "images/4mainmenu/butt_download_6it2.png",
     "btnDwnldDict"},
    {200, 150, "images/4mainmenu/butt_download_7de1.png", "images/4mainmenu/butt_download_7de2.png",
     "btnDwnldDict"},
    {200, 150, "images/4mainmenu/butt_download_8es1.png", "images/4mainmenu/butt_download_8es2.png",
     "btnDwnldDict"},
    {200, 150, "images/4mainmenu/butt_download_9in1.png", "images/4mainmenu/butt_download_9in2.png",
     "btnDwnldDict"},
}};

// BG is listed although it copies DEFAULT::BG, because it is an object of its own. FLAGDOWNLOAD
// goes in whole, and as it lacks English its index is one less than in BARLANG: Swedish is 2 there
// and 1 here.
inline constexpr auto kRecords =
    std::tie(BG, MASKPHOTO, BTNFREECOIN, BTNUPGRADE, BTNPREMIUM, BTNCOOLSTUFF, BTNTUTORIAL, BTNSINGLEPLAYER,
             BTNCREATEGAME, BOXTURN, BOXTURNSMALL, BOXCOMPLETEGAME, BTNGAMEROW_BIG, BTNGAMEROW_SMALL,
             BTNGAMEROW_SMALL_COMPLETED, BTNACCEPT, BTNREJECT, BTNRESIGN, BTNPOKE, CHATBADGE, BTN_NORMAL_MODE,
             BTN_FAST_MODE, BARLANG, BTNSHAREMICROBLOG, BTNSOCIALLIKE, BTNRATEUS, BARBESTSCORE, BTNSETTING,
             FLAGDOWNLOAD);

}  // namespace quillori::data::LOBBY
