#pragma once

#include <tuple>

#include "data/Records.hpp"

/// What the tutorial lays over the match table.
namespace quillori::data::TUTORIAL {

/// Vaku explaining, praising and stealing.
inline constexpr PictureList<3> VAKU{
    110,
    110,
    {"images/18tutorial/obj_vakuexplain.png", "images/18tutorial/obj_vakuexcited.png",
     "images/18tutorial/obj_vakusteal.png"}};
inline constexpr PictureList<3> TRIANGLEPRESS{
    48,
    48,
    {"images/18tutorial/obj_press1.png", "images/18tutorial/obj_press2.png",
     "images/18tutorial/obj_press3.png"}};
inline constexpr Picture BALLOONBAR{227, 80, "images/18tutorial/obj_baloon.png"};
/// It points down.
inline constexpr Picture VAKUHAND{39, 65, "images/18tutorial/obj_vakuhand.png"};

inline constexpr auto kRecords = std::tie(VAKU, TRIANGLEPRESS, BALLOONBAR, VAKUHAND);

}  // namespace quillori::data::TUTORIAL
