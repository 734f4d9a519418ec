/*
 * Gives the account screen and its sign-in forms their pictures and buttons as compile-time
 * constants. A record ties a drawing size to its image files, and a button adds a second picture
 * and the identifier it goes by. The positional values run width, height, picture, second picture,
 * identifier, so swapped file names would still compile.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The account screen. The splash shows its logo too.
namespace quillori::data::ACCOUNTMENU {

inline constexpr Picture LOGO{250, 120, "images/1maintitlescreen/obj_logo.png"};
inline constexpr Picture ROTATO{360, 360, "images/1maintitlescreen/obj_rotato.png"};
inline constexpr Picture VAKUVICTORY{130, 130, "images/1maintitlescreen/obj_vakuvictory.png"};
inline constexpr Picture BOXBUTTON{280, 310, "images/1maintitlescreen/bar_boxbutton.png"};

// The five account buttons share one size, so one can take another's place. Centred in BOXBUTTON
// they leave (280 - 238) / 2 = 21 at each side.
inline constexpr ButtonRecord BPFTUTOR{238, 44, "images/1maintitlescreen/butt_tutorial1.png",
                                       "images/1maintitlescreen/butt_tutorial2.png", "bPlayfabTutorial"};
inline constexpr ButtonRecord BFACEBOOK{238, 44, "images/1maintitlescreen/butt_fb1.png",
                                        "images/1maintitlescreen/butt_fb2.png", "bFacebookSignin"};
inline constexpr ButtonRecord BPFLOGINGC{238, 44, "images/1maintitlescreen/butt_guest1.png",
                                         "images/1maintitlescreen/butt_guest2.png", "bLoginGameCentre"};
inline constexpr ButtonRecord BPFSIGNUP{238, 44, "images/1maintitlescreen/butt_signup1.png",
                                        "images/1maintitlescreen/butt_signup2.png", "bPlayfabSignup"};
inline constexpr ButtonRecord BPFSIGNIN{238, 44, "images/1maintitlescreen/butt_login1.png",
                                        "images/1maintitlescreen/butt_login2.png", "bPlayfabSignin"};

// Larger than BPFTUTOR by 24 both ways, so that centred on it the glow shows 12 beyond each edge.
inline constexpr Picture BTNTUTORGLOW{262, 68, "images/1maintitlescreen/obj_tutorialglow.png"};
// Must keep the size of BPFTUTOR, or the mask no longer covers the button exactly.
inline constexpr Picture MASKTUTORSHINE{238, 44, "images/1maintitlescreen/mask_tutorialshine.png"};

/// The sign-in forms: a panel for up to two fields and one for four, and what stands on them.
inline constexpr Picture FORM{288, 330, "images/2createaccountscreen/bar_form.png"};
// As wide as FORM and 70 taller, so what is placed across one panel fits the other.
inline constexpr Picture FORMTALL{288, 400, "images/2createaccountscreen/bar_formtall.png"};
inline constexpr Picture FORMRIBBON{230, 46, "images/2createaccountscreen/obj_formribbon.png"};
inline constexpr ButtonRecord BFORMSUBMIT{190, 44, "images/2createaccountscreen/butt_submit1.png",
                                          "images/2createaccountscreen/butt_submit2.png", "bFormSubmit"};
inline constexpr ButtonRecord BFORMCLOSE{32, 32, "images/2createaccountscreen/butt_close1.png",
                                         "images/2createaccountscreen/butt_close2.png", "bFormClose"};

// Holds references, not copies. A record added above must be added here by hand, as the compiler
// does not notice one left out.
inline constexpr auto kRecords =
    std::tie(LOGO, ROTATO, VAKUVICTORY, BOXBUTTON, BPFTUTOR, BFACEBOOK, BPFLOGINGC, BPFSIGNUP, BPFSIGNIN,
             BTNTUTORGLOW, MASKTUTORSHINE, FORM, FORMTALL, FORMRIBBON, BFORMSUBMIT, BFORMCLOSE);

}  // namespace quillori::data::ACCOUNTMENU
