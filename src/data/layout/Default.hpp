#pragma once

#include <tuple>

#include "data/Records.hpp"
#include "rules/Language.hpp"

/// The pictures that stand in where a player or a screen has none of its own.
namespace quillori::data::DEFAULT {

inline constexpr Picture PORTRAIT{95, 95, "images/15additionalassets/obj_defaultpp.png"};
inline constexpr Picture PORTRAITEASY{95, 95, "images/11battletrans/obj_ppeasy.png"};
inline constexpr Picture PORTRAITMEDIUM{95, 95, "images/11battletrans/obj_ppmedium.png"};
inline constexpr Picture PORTRAITEXTREME{95, 95, "images/11battletrans/obj_ppextreme.png"};
/// The round frame of a profile picture, shown alone until the picture arrives.
inline constexpr Picture PHOTOFRAME{54, 54, "images/4mainmenu/butt_topstats1.png"};

inline constexpr Backdrop<Picture> BG{{384, 568, "images/1maintitlescreen/bg_global.jpg"},
                                      {337.5F, 730.8F, "images/1maintitlescreen/bg_globalX.jpg"}};

/// BG as the screens without a background of their own draw it: under Dutch and Swedish texts the notched
/// form is wider and less tall.
constexpr Picture backgroundFor(bool isNotched, rules::Language appLanguage) {
  const bool wide = appLanguage == rules::Language::Dutch || appLanguage == rules::Language::Swedish;
  return isNotched && wide ? Picture{360, 693, BG.notched.IMG} : BG.on(isNotched);
}

inline constexpr auto kRecords =
    std::tie(PORTRAIT, PORTRAITEASY, PORTRAITMEDIUM, PORTRAITEXTREME, PHOTOFRAME, BG);

}  // namespace quillori::data::DEFAULT
