#pragma once

// The bare SDL window beside which the game's start and its memory are set: as large as the game opens its
// own on the benchmarks' display of 1280 by 1024 pixels.
namespace quillori::bench {

inline constexpr int kBareWindowWidth = 506;
inline constexpr int kBareWindowHeight = 901;

}  // namespace quillori::bench
