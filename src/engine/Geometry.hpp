/*
 * Small value types for positions, sizes, boxes and colours, usable in constant expressions. A box
 * is kept as four edges, so that intersecting or uniting two takes one minimum or maximum per
 * edge. Nothing puts the edges in order, so a box can be inverted, and empty() is the test for
 * that.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace quillori::engine {

/// Positions and sizes are in content units: x runs to the right and y down.
struct Point {
  float x = 0;
  float y = 0;

  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  float width = 0;
  float height = 0;

  friend constexpr bool operator==(Size, Size) = default;
};

struct Box {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  // A centre of {10, 20} and a size of {4, 6} give the edges 8, 17, 12 and 23.
  static constexpr Box around(Point centre, Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, centre.x + size.width / 2,
            centre.y + size.height / 2};
  }

  constexpr float width() const { return right - left; }
  constexpr float height() const { return bottom - top; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  constexpr bool empty() const { return right <= left || bottom <= top; }
  // Edges count as inside, so a point on the border between two neighbours lies in both.
  constexpr bool contains(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }

  // Boxes that do not meet give an inverted result: spans 0 to 4 and 6 to 9 give left 6 and right
  // 4, a width of -2.
  constexpr Box intersection(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }

  /// The smallest box that holds both.
  constexpr Box united(const Box& other) const {
    // Empty boxes are not skipped: uniting with a default box stretches the result to the origin.
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
};

/// Components from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  // Bits above the lowest 24 are ignored: 0xFF8000 gives r 1, g 128/255 and b 0.
  static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }

  friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};

}  // namespace quillori::engine
