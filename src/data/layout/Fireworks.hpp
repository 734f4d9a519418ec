#pragma once

#include <array>

/// The fireworks that celebrate a win.
namespace quillori::data::ENDING {

/// Each component from 0 to 255.
struct RocketColour {
  int R;
  int G;
  int B;
};

inline constexpr std::array<RocketColour, 6> COLOUR{
    {{245, 184, 46}, {255, 94, 77}, {96, 220, 110}, {64, 208, 232}, {255, 128, 200}, {178, 132, 255}}};

/// A spark's rotation in degrees, clockwise from upright, and the step that it flies thirty of.
struct SparkDirection {
  float rotation;
  float x;
  float y;
};

inline constexpr std::array<SparkDirection, 12> SPARKDIRECTION{{
    {0, 0, -3},
    {30, 1.5F, -2.6F},
    {60, 2.6F, -1.5F},
    {90, 3, 0},
    {120, 2.6F, 1.5F},
    {150, 1.5F, 2.6F},
    {180, 0, 3},
    {210, -1.5F, 2.6F},
    {240, -2.6F, 1.5F},
    {270, -3, 0},
    {300, -2.6F, -1.5F},
    {330, -1.5F, -2.6F},
}};

}  // namespace quillori::data::ENDING
