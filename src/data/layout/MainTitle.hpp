/*
 * Compile-time records of the account screen's pictures and buttons: size first, then image paths,
 * and for a button a name as well. kRecords ties them all together, so code that walks the tuple
 * reaches each one without knowing its name.
 */
#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The account screen. The splash shows its logo too.
namespace quillori::data::MAINTITLE {

inline constexpr Picture LOGO{250, 120, "images/1maintitlescreen/obj_logo.png"};
inline constexpr Picture ROTATO{360, 360, "images/1maintitlescreen/obj_rotato.png"};
inline constexpr Picture VAKUVICTORY{130, 130, "images/1maintitlescreen/obj_vakuvictory.png"};
inline constexpr Picture BOXBUTTON{280, 380, "images/1maintitlescreen/bar_boxbutton.png"};

// The five buttons share one size, 238 by 44, so one can take another's place without moving the
// layout.
inline constexpr ButtonRecord BPFTUTOR{238, 44, "images/1maintitlescreen/butt_tutorial1.png",
                                       "images/1maintitlescreen/butt_tutorial2.png", "bPlayfabTutorial"};
inline constexpr ButtonRecord BFACEBOOK{238, 44, "images/1maintitlescreen/butt_fb1.png",
                                        "images/1maintitlescreen/butt_fb2.png", "bFacebookSignin"};
// The pictures are the guest ones, although the name in the record is bLoginGameCentre.
inline constexpr ButtonRecord BPFLOGINGC{238, 44, "images/1maintitlescreen/butt_guest1.png",
                                         "images/1maintitlescreen/butt_guest2.png", "bLoginGameCentre"};
inline constexpr ButtonRecord BPFSIGNUP{238, 44, "images/1maintitlescreen/butt_signup1.png",
                                        "images/1maintitlescreen/butt_signup2.png", "bPlayfabSignup"};
inline constexpr ButtonRecord BPFSIGNIN{238, 44, "images/1maintitlescreen/butt_login1.png",
                                        "images/1maintitlescreen/butt_login2.png", "bPlayfabSignin"};

// Larger than the 238 by 44 tutorial button by 12 on each side: (262 - 238) / 2 = 12 and (68 - 44)
// / 2 = 12. Resize the two together, or the rim turns uneven.
inline constexpr Picture BTNTUTORGLOW{262, 68, "images/1maintitlescreen/obj_tutorialglow.png"};
// Exactly the tutorial button's size, so that it covers the button edge to edge.
inline constexpr Picture MASKTUTORSHINE{238, 44, "images/1maintitlescreen/mask_tutorialshine.png"};

inline constexpr auto kRecords = std::tie(LOGO, ROTATO, VAKUVICTORY, BOXBUTTON, BPFTUTOR, BFACEBOOK,
                                          BPFLOGINGC, BPFSIGNUP, BPFSIGNIN, BTNTUTORGLOW, MASKTUTORSHINE);

}  // namespace quillori::data::MAINTITLE
