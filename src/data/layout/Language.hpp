/*
 * Supplies the flags of the nine languages and the marks laid over them for a language that is to
 * come or is being downloaded. The backdrop is copied from DEFAULT, while the two pace buttons are
 * the lobby's own records under a second name. A flag's index is its language's place in the list,
 * so the order must not change on its own.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"
#include "data/layout/Lobby.hpp"

/// The pickers of the application's language and of a match's.
namespace quillori::data::LANGUAGE {

/// Also behind the create-game, settings and store screens.
inline constexpr Backdrop<Picture> BG = DEFAULT::BG;
inline constexpr Picture BOTTOM_BAR{384, 88, "images/4mainmenu/bar_top.png"};
// A reference, so a change to the lobby's button shows here too and both names give the same
// address.
inline constexpr const ButtonRecord& BTN_NORMAL_MODE = LOBBY::BTN_NORMAL_MODE;
inline constexpr const ButtonRecord& BTN_FAST_MODE = LOBBY::BTN_FAST_MODE;

/// In the order of the language list.
inline constexpr std::array<ButtonRecord, 9> FLAG{{
    {85, 80, "images/8language/butt_lang_1en1.png", "images/8language/butt_lang_1en2.png", "btnENGL"},
    {85, 80, "images/8language/butt_lang_2nl1.png", "images/8language/butt_lang_2nl2.png", "btnNEDR"},
    {85, 80, "images/8language/butt_lang_3se1.png", "images/8language/butt_lang_3se2.png", "btnSWED"},
    {85, 80, "images/8language/butt_lang_4fr1.png", "images/8language/butt_lang_4fr2.png", "btnFRNC"},
    {85, 80, "images/8language/butt_lang_5br1.png", "images/8language/butt_lang_5br2.png", "btnBRZL"},
    {85, 80, "images/8language/butt_lang_6it1.png", "images/8language/butt_lang_6it2.png", "btnITAL"},
    {85, 80, "images/8language/butt_lang_7de1.png", "images/8language/butt_lang_7de2.png", "btnGRMN"},
    {85, 80, "images/8language/butt_lang_8es1.png", "images/8language/butt_lang_8es2.png", "btnESPN"},
    {85, 80, "images/8language/butt_lang_9in1.png", "images/8language/butt_lang_9in2.png", "btnINDO"},
}};

// Five wider than a flag's 85, so it cannot lie straight across one without reaching past the
// edge.
inline constexpr Picture RIBBON_COMING_SOON{90, 29, "images/8language/obj_comingsoonribbon.png"};
inline constexpr Picture RIBBON_DOWNLOAD{54, 57, "images/8language/obj_download.png"};
// The back and the front of the frame must stay the same size, so that the progress bar can be
// drawn between them and still line up with both.
inline constexpr Picture BAR_DOWNLOAD_BACK{92, 40, "images/8language/obj_progress_frame_back.png"};
inline constexpr Picture BAR_DOWNLOAD_FRONT{92, 40, "images/8language/obj_progress_frame.png"};
inline constexpr Picture BAR_DOWNLOAD_PROGRESS{12, 12, "images/8language/obj_progressbar.png"};
// Has the pictures and size of ACCOUNTMENU::BFORMCLOSE but its own identifier, so the two presses
// can be told apart.
inline constexpr ButtonRecord BCANCEL{32, 32, "images/2createaccountscreen/butt_close1.png",
                                      "images/2createaccountscreen/butt_close2.png", "bCancel"};

// The two pace buttons are left out because LOBBY::kRecords already refers to the same objects.
inline constexpr auto kRecords =
    std::tie(BG, BOTTOM_BAR, FLAG, RIBBON_COMING_SOON, RIBBON_DOWNLOAD, BAR_DOWNLOAD_BACK, BAR_DOWNLOAD_FRONT,
             BAR_DOWNLOAD_PROGRESS, BCANCEL);

}  // namespace quillori::data::LANGUAGE
