#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The end of a match.
namespace quillori::data::ENDING {

inline constexpr Picture BAR{290, 300, "images/13endgame/bar_endgame.png"};
/// The panel against the computer, whose ways on stand at its foot under the share buttons.
inline constexpr Picture BARBOT{290, 360, "images/13endgame/bar_endgamebot.png"};
inline constexpr Picture BARBOTTOM{290, 64, "images/13endgame/bar_endgamebottom.png"};
/// Won, lost and drawn.
inline constexpr PictureList<3> BANNERRIBBON{
    300,
    64,
    {"images/13endgame/obj_ribbonwin.png", "images/13endgame/obj_ribbonlose.png",
     "images/13endgame/obj_ribbondraw.png"}};
inline constexpr Picture BARQUILLORINOTICE{310, 32, "images/13endgame/bar_notifquillori.png"};
inline constexpr ButtonRecord BTNCLICKCONTINUE{180, 40, "images/13endgame/butt_continue1.png",
                                               "images/13endgame/butt_continue2.png", "btnEndContinueClick"};

inline constexpr Picture VERSUS{44, 44, "images/13endgame/obj_versus.png"};
inline constexpr Picture SCOREBAR{70, 82, "images/13endgame/bar_score.png"};
inline constexpr Picture MASKPHOTO{47, 45, "images/13endgame/mask_photo.png"};
inline constexpr Picture STAR{20, 20, "images/13endgame/obj_star.png"};
inline constexpr Picture COINBAR{220, 32, "images/13endgame/bar_coin.png"};
inline constexpr ButtonRecord BTNSHARESOCIAL{42, 42, "images/13endgame/butt_sharefb1.png",
                                             "images/13endgame/butt_sharefb2.png", "btnEndFB"};
inline constexpr ButtonRecord BTNSHAREMICROBLOG{42, 42, "images/13endgame/butt_sharetwitter1.png",
                                                "images/13endgame/butt_sharetwitter2.png", "btnEndTwitter"};
inline constexpr ButtonRecord BTNEMAIL{42, 42, "images/13endgame/butt_shareemail1.png",
                                       "images/13endgame/butt_shareemail2.png", "btnEndEmail"};

/// Three abreast inside the panel, 0.27 of its width apart.
inline constexpr ButtonRecord BTNREMATCH{74, 64, "images/13endgame/butt_rematch1.png",
                                         "images/13endgame/butt_rematch2.png", "btnEndRematch"};
inline constexpr ButtonRecord BTNLOBBY{74, 64, "images/13endgame/butt_mainmenu1.png",
                                       "images/13endgame/butt_mainmenu2.png", "btnEndMainMenu"};
inline constexpr ButtonRecord BTNADDFAVOURITEFRIEND{74, 64, "images/13endgame/butt_addfriend1.png",
                                                    "images/13endgame/butt_addfriend2.png",
                                                    "btnEndAddFvrtFriend"};
inline constexpr ButtonRecord BTNALREADYADDFAVOURITEFRIEND{74, 64, "images/13endgame/butt_friendadded.png",
                                                           "images/13endgame/butt_friendadded.png",
                                                           "@btnEndAddFvrtFriend"};

/// A scrap of paper that turns over.
inline constexpr SheetRecord CONFETTISHEET{180, 30, "images/13endgame/anim_confetti.png", 30, 30, 6, 0, 6};
/// White, to be tinted: a rocket or one of its sparks, and the ring of its burst.
inline constexpr Picture FIREWORKS{22, 66, "images/13endgame/obj_fireworks.png"};
inline constexpr Picture CIRCLE{32, 32, "images/13endgame/obj_circle.png"};

/// The one folder of Vaku's animations, which share his body parts.
inline constexpr std::string_view SKELETONDIR = "images/13endgame/vaku/";
/// Keeps the result's animation inside the panel.
inline constexpr Picture MASK{480, 640, "images/13endgame/mask_endgame.png"};

inline constexpr auto kRecords =
    std::tie(BAR, BARBOT, BARBOTTOM, BANNERRIBBON, BARQUILLORINOTICE, BTNCLICKCONTINUE, VERSUS, SCOREBAR,
             MASKPHOTO, STAR, COINBAR, BTNSHARESOCIAL, BTNSHAREMICROBLOG, BTNEMAIL, BTNREMATCH, BTNLOBBY,
             BTNADDFAVOURITEFRIEND, BTNALREADYADDFAVOURITEFRIEND, CONFETTISHEET, FIREWORKS, CIRCLE, MASK);

}  // namespace quillori::data::ENDING
