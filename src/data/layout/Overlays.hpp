#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The splash, the loading overlays, the push banner and the flying coins.
namespace quillori::data {

inline constexpr Picture LOGO_KESTREL{206, 258, "images/19logo/logo.png"};

inline constexpr Picture LOADINGROTATO{178, 178,
                                       "images/15additionalassets/anim_loading/anim_sun_rotato.png"};
/// The overlay over a screen that waits: its sun, a cancel button while it searches, and a progress bar.
namespace LOADINGOVERLAY {
inline constexpr ButtonRecord BTNCANCEL{96, 44, "images/12ingame/butt_swap1.png",
                                        "images/12ingame/butt_swap2.png", "bCancel"};
inline constexpr Picture BARONG{103, 103, "images/15additionalassets/anim_loading/anim_head.png"};
inline constexpr Picture PROGRESSFRAME{320, 28, "images/15additionalassets/obj_loadingbar1.png"};
inline constexpr Picture PROGRESSFILL{320, 28, "images/15additionalassets/obj_loadingbar2.png"};
inline constexpr Picture PROGRESSKNOB{38, 38, "images/15additionalassets/obj_loadingbar3.png"};
inline constexpr Picture PROGRESSMASK{320, 28, "images/15additionalassets/mask_loadingbar.png"};
}  // namespace LOADINGOVERLAY
/// The frames of the pull-to-refresh spinner.
inline constexpr PictureList<3> PULLSPINNER{
    48,
    48,
    {"images/15additionalassets/anim_loadspin1.png", "images/15additionalassets/anim_loadspin2.png",
     "images/15additionalassets/anim_loadspin3.png"}};
/// The computer opponent's portrait, by level.
inline constexpr PictureList<3> LOADINGBOT{
    135,
    148,
    {"images/21singleplayer/butt_easy.png", "images/21singleplayer/butt_medium.png",
     "images/21singleplayer/butt_hard.png"}};

inline constexpr Picture PUSHBANNER{480, 73.2F, "images/12ingame/bar_notification3.png"};
/// The panel that explains notifications before the platform asks for them.
inline constexpr Picture PUSHNOTIF{283, 190, "images/15additionalassets/obj_pushnotif.png"};

inline constexpr SheetRecord FLYINGCOIN{40, 327, "images/15additionalassets/anim_coin.png", 40, 40, 8};
inline constexpr Picture COINPARTICLE{20, 20, "images/15additionalassets/anim_particle.png"};

inline constexpr auto kOverlayRecords = std::tie(
    LOGO_KESTREL, LOADINGROTATO, LOADINGOVERLAY::BTNCANCEL, LOADINGOVERLAY::BARONG,
    LOADINGOVERLAY::PROGRESSFRAME, LOADINGOVERLAY::PROGRESSFILL, LOADINGOVERLAY::PROGRESSKNOB,
    LOADINGOVERLAY::PROGRESSMASK, PULLSPINNER, LOADINGBOT, PUSHBANNER, PUSHNOTIF, FLYINGCOIN, COINPARTICLE);

}  // namespace quillori::data
