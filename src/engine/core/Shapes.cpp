/*
 * Draws rectangles, pictures, sprite frames and texts. Each draw() lays its shape out in the
 * node's own coordinates and maps it to pixels with `toPixels`. A sprite is a picture whose
 * visible part is moved on by a timer. Pictures and texts may be drawn for now at a size that does
 * not quite fit, and then call changed() so that a later frame can do better.
 */
#include "engine/core/Shapes.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Core.hpp"

namespace quillori::engine {
namespace {

constexpr int kStepsPerCorner = 8;

/// While a text's scale is changing, its raster is kept as long as it is within these shares of the size
/// needed.
constexpr float kCoarsestRaster = 0.8f;
constexpr float kFinestRaster = 2;
/// A raster this close to the size needed is drawn pixel for pixel.
constexpr float kExactTolerance = 0.005f;

constexpr float kEmbossDepth = 0.06f;
constexpr Color kEmbossShade{0.12f, 0.05f, 0.02f, 0.6f};

}  // namespace

void RectNode::draw(Canvas& canvas, const Transform& toPixels, Color tint) {
  const Box box = ownBox();
  // Limited to half the shorter side, where the corner arcs meet; with a larger radius they would
  // overlap.
  const float radius = std::min({radius_, box.width() / 2, box.height() / 2});
  if (radius <= 0) return canvas.fill(toPixels.corners(box), tint, false);

  const Quad centres =
      Transform{}.corners({box.left + radius, box.top + radius, box.right - radius, box.bottom - radius});
  std::vector<Point> outline;
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kStepsPerCorner; ++step) {
      // Corner 0, the top left, runs from 180 to 270 degrees, which with y pointing down is from
      // its left end to its top. Each further corner starts a quarter turn later, so the outline
      // goes clockwise.
      const float angle =
          (corner + 2 + static_cast<float>(step) / kStepsPerCorner) * std::numbers::pi_v<float> / 2;
      outline.push_back(toPixels.apply(centres[corner] + Point{std::cos(angle), std::sin(angle)} * radius));
    }
  }
  // Where a side has no length its two corners share a point, which would be filled twice.
  const auto same = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.01f; };
  outline.erase(std::unique(outline.begin(), outline.end(), same), outline.end());
  // unique() compares neighbours only, not the last point with the first.
  if (outline.size() > 1 && same(outline.front(), outline.back())) outline.pop_back();
  canvas.fill(outline, tint, true);
}

bool ImageNode::load(std::string_view path) {
  auto picture = engine().core().pictures.find(path);
  if (!picture) return false;
  if (picture != picture_) changed();
  picture_ = std::move(picture);
  path_ = path;
  return true;
}

void ImageNode::draw(Canvas& canvas, const Transform& toPixels, Color tint) {
  if (!picture_) return;
  const Box box = ownBox();
  const float scale = toPixels.magnification();
  // The size in pixels of the whole picture, not just of the part shown: a sprite 100 pixels wide
  // that shows a quarter of its sheet's width asks for 400.
  const Size whole{box.width() * scale / source_.width(), box.height() * scale / source_.height()};
  if (const Texture* texture = picture_->texture(canvas, whole)) {
    canvas.drawQuad(*texture, toPixels.corners(box), tint, source_);
  }
  if (picture_->awaitsLargerTexture()) changed();
}

SpriteNode::SpriteNode(Engine& engine, const Sheet& sheet)
    : ImageNode(engine, sheet.frame),
      share_{sheet.frame.width / sheet.size.width, sheet.frame.height / sheet.size.height} {
  load(sheet.picture);
  show(0);
}

void SpriteNode::show(int frame) {
  // The extra hundredth keeps rounding from losing a column: a share of 0.25 gives 4.04, cut to 4.
  // Frame 6 is then in column 2 of row 1, both counted from 0.
  const int columns = std::max(1, static_cast<int>(1.01f / share_.width));
  const Point corner{frame % columns * share_.width, frame / columns * share_.height};
  frame_ = frame;
  source_ = {corner.x, corner.y, corner.x + share_.width, corner.y + share_.height};
  if (shown()) changed();
}

void SpriteNode::play(Sequence sequence) {
  pause();
  show(sequence.first);
  const int count = std::max(sequence.count, 1);
  // A bounce shows its two end frames once per loop: 4 frames go 0 1 2 3 2 1, which is 6 steps.
  // The interval is still `time` over 4, so 400 ms makes a loop of 600 ms.
  const int perLoop = sequence.bounce ? std::max(2 * count - 2, 1) : count;
  const int steps = sequence.loops == kForever ? kForever : perLoop * std::max(sequence.loops, 1);
  const Duration interval = std::max<Duration>(sequence.time / count, 1ms);
  playing_ = engine().core().scheduler.timer(interval, steps, [=, this, step = 0]() mutable {
    const bool last = ++step == steps;
    // In a bounce of 6 steps, place 4 shows frame 6 - 4 = 2. The last step has place 0, which in a
    // plain sequence would jump back to the first frame.
    const int place = step % perLoop;
    // A plain sequence rests on its last frame, a bouncing one where it began.
    if (!last || sequence.bounce) show(sequence.first + (place < count ? place : perLoop - place));
    if (last && sequence.onEnd) sequence.onEnd();
  });
}

TextNode::TextNode(Engine& engine, std::string_view text, const TextStyle& style) : Node(engine) {
  color = style.color;
  set(text, style);
}

void TextNode::set(std::string_view text, const TextStyle& style) {
  text_ = std::string(text);
  style_ = style;
  layout_ = engine().core().fonts.layOut(text_, style_);
  raster_ = {};
  // A scale of 0 is outside the tolerances, so the next draw() makes a new raster.
  rasterScale_ = 0;
  if (shown()) changed();
}

void TextNode::draw(Canvas& canvas, const Transform& toPixels, Color tint) {
  prepare(canvas, toPixels.magnification());
  if (!raster_.handle) return;
  const Quad quad = placeRaster(toPixels);
  if (style_.embossed) {
    Quad below = quad;
    const float depth = std::max(1.f, std::round(layout_.fontSize * kEmbossDepth * toPixels.magnification()));
    for (Point& corner : below) {
      corner.y += depth;
    }
    canvas.drawQuad(raster_, below,
                    {kEmbossShade.r, kEmbossShade.g, kEmbossShade.b, kEmbossShade.a * tint.a});
  }
  canvas.drawQuad(raster_, quad, tint);
}

void TextNode::prepare(Canvas& canvas, float pixelsPerUnit) {
  const bool changing = std::abs(std::exchange(lastScale_, pixelsPerUnit) / pixelsPerUnit - 1) > 1e-4f;
  // A raster made at scale 1 when 1.2 is needed has a share of 0.83 and is kept while the scale
  // changes; at 1.3 it has 0.77 and is made anew. Keeping it calls changed(), so that another
  // frame comes and can sharpen the text once the scale settles.
  const float share = rasterScale_ / pixelsPerUnit;
  if (std::abs(share - 1) <= kExactTolerance) return;
  if (changing && !canvas.drawsStill() && share >= kCoarsestRaster && share <= kFinestRaster)
    return changed();

  rasterScale_ = pixelsPerUnit;
  const Bitmap bitmap = engine().core().fonts.rasterise(layout_, style_, pixelsPerUnit);
  raster_ = bitmap.pixels.empty() ? Texture{} : canvas.upload(bitmap);
}

Quad TextNode::placeRaster(const Transform& toPixels) const {
  const Box box = ownBox();
  const Size size{raster_.width / rasterScale_, raster_.height / rasterScale_};
  const float left = box.left + (box.width() - size.width) * alignShare(style_.align);
  const float top = box.centre().y - size.height / 2;
  const Quad quad = toPixels.corners({left, top, left + size.width, top + size.height});

  const auto exact = [this](float scale) { return std::abs(scale / rasterScale_ - 1) <= kExactTolerance; };
  if (toPixels.b != 0 || !exact(toPixels.a) || !exact(toPixels.d)) return quad;
  // Drawn from a whole pixel and at the raster's own size, each of its pixels covers exactly one
  // on the canvas. Turned, mirrored or stretched text cannot be matched so and has returned above.
  const Point corner{std::round(quad[0].x), std::round(quad[0].y)};
  return Transform{}.corners({corner.x, corner.y, corner.x + raster_.width, corner.y + raster_.height});
}

}  // namespace quillori::engine
