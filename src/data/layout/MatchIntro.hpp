#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The versus screen between the choice of a match and its table.
namespace quillori::data::MATCHINTRO {

inline constexpr Picture VS{100, 100, "images/11battletrans/obj_vs.png"};
inline constexpr Picture BOXPLAYERPROFILE{220, 160, "images/11battletrans/bar_profile1.png"};
inline constexpr Picture BOXOPPONENTPROFILE{220, 160, "images/11battletrans/bar_profile2.png"};
inline constexpr TextObjectRecord PLAYERNAME{18, {1, 1, 1}};
inline constexpr TextObjectRecord OPPONENTNAME = PLAYERNAME;

inline constexpr auto kRecords = std::tie(VS, BOXPLAYERPROFILE, BOXOPPONENTPROFILE);

}  // namespace quillori::data::MATCHINTRO
