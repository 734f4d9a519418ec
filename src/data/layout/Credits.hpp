#pragma once

#include <tuple>

#include "data/Records.hpp"

/// The credits screen.
namespace quillori::data::CREDITS {

/// The top, middle and bottom of the frame.
inline constexpr std::array<Picture, 3> BAR{{
    {290, 40, "images/10setting/bar_creditstop.png"},
    {290, 20, "images/10setting/bar_creditsmid.png"},
    {290, 40, "images/10setting/bar_creditsbottom.png"},
}};
/// Laid over the upper and the lower edge of the scrolling list.
inline constexpr PictureList<2> EDGES{
    290, 40, {"images/10setting/bar_creditsedgetop.png", "images/10setting/bar_creditsedgebottom.png"}};

inline constexpr auto kRecords = std::tie(BAR, EDGES);

}  // namespace quillori::data::CREDITS
