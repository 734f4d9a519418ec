#pragma once

// The bare SDL window beside which the game's start and its memory are set: as large as the game opens its
// own on a usual display.
namespace quillori::bench {

inline constexpr int kBareWindowWidth = 494;
inline constexpr int kBareWindowHeight = 880;

}  // namespace quillori::bench
