#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "engine/Geometry.hpp"

namespace quillori::engine {

/// Corners, clockwise from the top left.
using Quad = std::array<Point, 4>;

/// An affine map of the plane: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Scales, then turns clockwise, then moves.
  static Transform of(Point position, Point scale, float degrees = 0) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
  }

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  Quad corners(const Box& box) const {
    return {apply({box.left, box.top}), apply({box.right, box.top}), apply({box.right, box.bottom}),
            apply({box.left, box.bottom})};
  }

  /// The upright box around the mapped one.
  Box bounds(const Box& box) const {
    const Quad quad = corners(box);
    Box result{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
    for (const Point corner : quad) {
      result = result.united({corner.x, corner.y, corner.x, corner.y});
    }
    return result;
  }

  /// The map that applies `inner` first and then this one.
  Transform operator*(const Transform& inner) const {
    const Point origin = apply({inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
  }

  bool invertible() const { return a * d - b * c != 0; }

  /// The identity for a map that flattens the plane.
  Transform inverse() const {
    if (!invertible()) return {};
    const float det = a * d - b * c;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }

  /// How much the longer of the two axes is stretched.
  float magnification() const { return std::sqrt(std::max(a * a + b * b, c * c + d * d)); }
};

}  // namespace quillori::engine
