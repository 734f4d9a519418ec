/*
 * Describes the settings screen as constants: a panel, a two-frame check box, a small restore
 * button and a group of wide buttons of equal size. kRecords refers to all of them, and a record
 * added here has to be added there too.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The settings screen.
namespace quillori::data::SETTINGSMENU {

inline constexpr Picture BAR{290, 190, "images/10setting/bar_setting.png"};
/// A check box: off, then on.
inline constexpr SheetRecord POINT{72, 36, "images/10setting/butt_check.png", 36, 36, 2};
// As high as one frame of the check box, 36.
inline constexpr ButtonRecord BTNRESTORE{44, 36, "images/10setting/butt_restore1.png",
                                         "images/10setting/butt_restore2.png", "btnRestore"};

// The name in the record is btnLinkFB, not the constant's own; code that matches on names needs
// that one.
inline constexpr ButtonRecord BTNLINKSOCIAL{238, 44, "images/10setting/butt_link1.png",
                                            "images/10setting/butt_link2.png", "btnLinkFB"};
inline constexpr ButtonRecord BTNLANGUAGESELECT{238, 44, "images/10setting/butt_language1.png",
                                                "images/10setting/butt_language2.png",
                                                "btnLanguageSelection"};
// The constant and its name speak of login, while the pictures are the sign-out ones.
inline constexpr ButtonRecord BTNQUILLORILOGIN{238, 44, "images/10setting/butt_signout1.png",
                                               "images/10setting/butt_signout2.png", "btnLoginQuillori"};
inline constexpr ButtonRecord BTNCREDITS{238, 44, "images/10setting/butt_credits1.png",
                                         "images/10setting/butt_credits2.png", "btnCredits"};
inline constexpr ButtonRecord BTNSUPPORT{238, 44, "images/10setting/butt_support1.png",
                                         "images/10setting/butt_support2.png", "btnSupport"};

inline constexpr auto kRecords = std::tie(BAR, POINT, BTNRESTORE, BTNLINKSOCIAL, BTNLANGUAGESELECT,
                                          BTNQUILLORILOGIN, BTNCREDITS, BTNSUPPORT);

}  // namespace quillori::data::SETTINGSMENU
