#include "engine/draw/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Node.hpp"
#include "engine/draw/Pictures.hpp"

namespace quillori::engine {
namespace {

/// Anything fainter changes no pixel by more than one step, and the rectangles that catch touches are that
/// faint.
constexpr float kFaintest = 0.006f;

SDL_BlendMode blendMode(SDL_BlendFactor source, SDL_BlendFactor target) {
  return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, source, target,
                                    SDL_BLENDOPERATION_ADD);
}

/// Lays premultiplied colours over what is there.
SDL_BlendMode over() {
  return blendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

/// Keeps of what is there only as much as the source covers.
SDL_BlendMode cutOut() {
  return blendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
}

SDL_Color premultiplied(Color color) {
  const auto byte = [](float value) { return static_cast<Uint8>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); };
  return {byte(color.r * color.a), byte(color.g * color.a), byte(color.b * color.a), byte(color.a)};
}

SDL_Vertex vertex(Point position, SDL_Color color, Point source = {}) {
  return {{position.x, position.y}, color, {source.x, source.y}};
}

Box rounded(const Box& box) {
  return {std::round(box.left), std::round(box.top), std::round(box.right), std::round(box.bottom)};
}

/// The direction of length 1 that points out of a clockwise outline at the corner between two others.
Point outward(Point before, Point after) {
  const Point along = after - before;
  const float length = std::hypot(along.x, along.y);
  return length > 0 ? Point{along.y / length, -along.x / length} : Point{};
}

/// Textures are made and freed on the drawing thread only.
int liveTextures = 0;
std::size_t liveTextureBytes = 0;

/// Mesa's software rasteriser takes and frees megabytes for each frame. If the C library hands them back to
/// the system every time, a frame takes six times as long.
void keepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

/// OpenGL ES 2, as on phones. SDL's renderer for it compiles a shader when a frame first needs it; its
/// desktop OpenGL renderer compiles all of its own as it starts, several that the game never uses among them,
/// which costs megabytes and time where the processor does the drawing.
constexpr std::string_view kOpenGlEs = "opengles2";

/// Unless the player has chosen another renderer.
bool drawsWithOpenGlEs() {
  const char* const chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return !chosen || *chosen == '\0' || chosen == kOpenGlEs;
}

int driverIndex(std::string_view name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name == name) return i;
  }
  return -1;
}

}  // namespace

struct Canvas::Hidden {
  SdlSubsystem video{SDL_INIT_VIDEO};
  SdlPtr<SDL_Window> window;
};

Canvas::Canvas(SDL_Window* window, bool verticalSync) {
  createRenderer(window, verticalSync);
}

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

std::unique_ptr<Canvas> Canvas::offscreen(int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  std::unique_ptr<Canvas> canvas(new Canvas);
  canvas->hidden_ = std::make_unique<Hidden>();
  prepareWindows();
  canvas->hidden_->window.reset(SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL));
  if (!canvas->hidden_->window) throwSdlError("Cannot draw without a display");
  canvas->createRenderer(canvas->hidden_->window.get(), false);
  return canvas;
}

void Canvas::prepareWindows() {
  if (!drawsWithOpenGlEs() || driverIndex(kOpenGlEs) < 0) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

void Canvas::createRenderer(SDL_Window* window, bool verticalSync) {
  keepFreedMemory();
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const std::uint32_t flags =
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (verticalSync ? SDL_RENDERER_PRESENTVSYNC : 0);
  const int preferred = drawsWithOpenGlEs() ? driverIndex(kOpenGlEs) : -1;
  if (preferred >= 0) renderer_.reset(SDL_CreateRenderer(window, preferred, flags));
  if (!renderer_) {
    // Where OpenGL ES cannot be had, whatever SDL finds. For another kind of context SDL makes the window
    // anew, and does not tell the system its smallest size again.
    int smallestWidth = 0;
    int smallestHeight = 0;
    SDL_GetWindowMinimumSize(window, &smallestWidth, &smallestHeight);
    renderer_.reset(SDL_CreateRenderer(window, -1, flags));
    if (smallestWidth > 0 && smallestHeight > 0)
      SDL_SetWindowMinimumSize(window, smallestWidth, smallestHeight);
  }
  if (!renderer_ || SDL_SetRenderDrawBlendMode(renderer(), over()) != 0)
    throwSdlError("Cannot draw with OpenGL");
}

std::string_view Canvas::rendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer(), &info) == 0 ? info.name : "";
}

Size Canvas::size() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

int Canvas::drawToWindow(Node& root, const Box& area, const Box& viewport, std::uint64_t frame) {
  SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
  frame_ = frame;
  viewport_ = viewport;
  place_ = 0;
  cover_ = 0;
  drawTree(root, area, viewport);
  frame_ = 0;
  return cover_;
}

void Canvas::present() {
  SDL_RenderPresent(renderer());
}

Bitmap Canvas::drawToBitmap(Node& node, const Box& area, float pixelsPerUnit) {
  const Box viewport = rounded(
      {0, 0, std::max(1.f, area.width() * pixelsPerUnit), std::max(1.f, area.height() * pixelsPerUnit)});
  Bitmap bitmap = Bitmap::blank(static_cast<int>(viewport.right), static_cast<int>(viewport.bottom));
  const Texture target = makeTarget(bitmap.width, bitmap.height);
  SDL_SetRenderTarget(renderer(), target.handle.get());
  SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 0);
  drawsStill_ = true;
  try {
    drawTree(node, area, viewport);
  } catch (...) {
    drawsStill_ = false;
    throw;
  }
  drawsStill_ = false;
  SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                       bitmap.width * static_cast<int>(sizeof(Pixel)));
  SDL_SetRenderTarget(renderer(), nullptr);
  return bitmap;
}

Texture Canvas::upload(const Bitmap& bitmap) {
  Texture texture = adopt(SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            bitmap.width, bitmap.height),
                          bitmap.width, bitmap.height);
  if (!texture.handle) throwSdlError("Cannot make a texture");
  texture.opaque = std::ranges::all_of(bitmap.pixels, [](Pixel pixel) { return pixel.a == 255; });
  SDL_UpdateTexture(texture.handle.get(), nullptr, bitmap.pixels.data(),
                    bitmap.width * static_cast<int>(sizeof(Pixel)));
  SDL_SetTextureScaleMode(texture.handle.get(), SDL_ScaleModeLinear);
  return texture;
}

Texture Canvas::halve(const Texture& texture) {
  const int width = std::max(1, (texture.width + 1) / 2);
  const int height = std::max(1, (texture.height + 1) / 2);
  Texture half = makeTarget(width, height);
  half.opaque = texture.opaque;
  SDL_SetTextureScaleMode(half.handle.get(), SDL_ScaleModeLinear);
  // Sampled between four pixels, a smooth texture gives their mean.
  SDL_Texture* const outer = SDL_GetRenderTarget(renderer());
  SDL_SetRenderTarget(renderer(), half.handle.get());
  SDL_RenderSetClipRect(renderer(), nullptr);
  SDL_SetTextureBlendMode(texture.handle.get(), SDL_BLENDMODE_NONE);
  const Quad whole = Transform{}.corners({0, 0, 1, 1});
  submit(texture.handle.get(),
         Transform{}.corners({0, 0, static_cast<float>(width), static_cast<float>(height)}), whole, kWhite);
  SDL_SetRenderTarget(renderer(), outer);
  setClip(clip_);
  return half;
}

Texture Canvas::makeTarget(int width, int height) {
  Texture target =
      adopt(SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height),
            width, height);
  if (!target.handle) throwSdlError("Cannot make a drawing target");
  return target;
}

Texture Canvas::adopt(SDL_Texture* handle, int width, int height) {
  const std::size_t bytes = handle ? static_cast<std::size_t>(width) * height * sizeof(Pixel) : 0;
  if (handle) ++liveTextures;
  liveTextureBytes += bytes;
  return {std::unique_ptr<SDL_Texture, TextureDeleter>(handle, {bytes}), width, height};
}

int Canvas::textureCount() {
  return liveTextures;
}

std::size_t Canvas::textureBytes() {
  return liveTextureBytes;
}

void TextureDeleter::operator()(SDL_Texture* texture) const {
  --liveTextures;
  liveTextureBytes -= bytes;
  SDL_DestroyTexture(texture);
}

void Canvas::drawQuad(const Texture& texture, const Quad& quad, Color tint, const Box& source) {
  const bool opaque = texture.opaque && tint.a >= 1;
  if (opaque) noteCover(quad);
  SDL_SetTextureBlendMode(texture.handle.get(), opaque ? SDL_BLENDMODE_NONE : over());
  submit(texture.handle.get(), quad, Transform{}.corners(source), tint);
}

void Canvas::fill(std::span<const Point> outline, Color color, bool smooth) {
  if (color.a >= 1) noteCover(outline);
  const int count = static_cast<int>(outline.size());
  const int stride = smooth ? 2 : 1;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i < count; ++i) {
    const int next = (i + 1) % count;
    const Point rim = smooth ? outward(outline[(i + count - 1) % count], outline[next]) * 0.5f : Point{};
    vertices.push_back(vertex(outline[i] - rim, premultiplied(color)));
    if (i > 0 && next > 0) indices.insert(indices.end(), {0, i * stride, next * stride});
    if (!smooth) continue;
    vertices.push_back(vertex(outline[i] + rim, {}));
    indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * next, 2 * next, 2 * i + 1, 2 * next + 1});
  }
  SDL_RenderGeometry(renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void Canvas::drawTree(Node& node, const Box& area, const Box& viewport) {
  SDL_RenderSetClipRect(renderer(), nullptr);
  SDL_RenderClear(renderer());
  setClip(rounded(viewport));
  const Transform contentToPixels =
      Transform::of({viewport.left, viewport.top},
                    {viewport.width() / area.width(), viewport.height() / area.height()}) *
      Transform::of({-area.left, -area.top}, {1, 1});
  layersNeeded_ = 0;
  pixelsPerUnit_ = viewport.width() / area.width();
  drawNode(node, node.parent() ? contentToPixels * node.parent()->toContent() : contentToPixels, kWhite);
  layers_.resize(std::min(layers_.size(), layersNeeded_));
}

void Canvas::drawNode(Node& node, const Transform& parentToPixels, Color parentTint) {
  // A node that is not drawn keeps its place too: a change to it shows only if that place is in view.
  const int place = ++place_;
  if (frame_ != 0) node.drawn = {frame_, place, place};
  drawVisibleNode(node, parentToPixels, parentTint);
  if (frame_ != 0) node.drawn.last = place_;
}

void Canvas::drawVisibleNode(Node& node, const Transform& parentToPixels, Color parentTint) {
  const Color tint{parentTint.r * node.color.r, parentTint.g * node.color.g, parentTint.b * node.color.b,
                   parentTint.a * node.color.a * node.alpha};
  if (!node.visible || tint.a < kFaintest) return;
  const Transform toPixels = parentToPixels * node.toParent();
  if (!toPixels.invertible()) return;

  const Box outerClip = clip_;
  if (node.clip) {
    const Box innerClip = rounded(toPixels.bounds(*node.clip)).intersection(outerClip);
    if (innerClip.empty()) return;
    setClip(innerClip);
  }
  if (node.mask) {
    drawMasked(node, toPixels, tint);
  } else {
    drawContents(node, toPixels, tint);
  }
  if (node.clip) setClip(outerClip);
}

void Canvas::drawContents(Node& node, const Transform& toPixels, Color tint) {
  if (node.ownSize() && !toPixels.bounds(node.ownBox()).intersection(clip_).empty())
    node.draw(*this, toPixels, tint);
  for (const auto& child : node.children()) {
    drawNode(*child, toPixels, tint);
  }
}

// The contents go into a scratch target as large as the masked area, the mask cuts them there, and what lies
// under the mask is copied back.
void Canvas::drawMasked(Node& node, const Transform& toPixels, Color tint) {
  const NodeMask& mask = *node.mask;
  const Box box = Box::around(node.ownBox().centre() + mask.offset, mask.size);
  const Box outerClip = clip_;
  const Box area = rounded(toPixels.bounds(box)).intersection(outerClip);
  if (area.empty()) return;
  const float scale = toPixels.magnification();
  const Texture* const stencil =
      mask.picture->texture(*this, {mask.size.width * scale, mask.size.height * scale});
  if (mask.picture->awaitsLargerTexture()) node.changed();
  if (!stencil) return;

  SDL_Texture* const outer = SDL_GetRenderTarget(renderer());
  // Masks within the contents may add layers and move this one's record, but not its texture.
  const Texture& made =
      scratchLayer(maskDepth_++, static_cast<int>(area.width()), static_cast<int>(area.height()));
  SDL_Texture* const layer = made.handle.get();
  const Size layerSize{static_cast<float>(made.width), static_cast<float>(made.height)};
  // In the layer, the area's corner is its origin.
  const Transform toLayer = Transform::of({-area.left, -area.top}, {1, 1}) * toPixels;
  const Box inLayer{0, 0, area.width(), area.height()};
  SDL_SetRenderTarget(renderer(), layer);
  setClip(inLayer);
  SDL_SetTextureBlendMode(stencil->handle.get(), blendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ZERO));
  submit(stencil->handle.get(), Transform{}.corners(inLayer), {}, kWhite);
  drawContents(node, toLayer, tint);
  SDL_SetTextureBlendMode(stencil->handle.get(), cutOut());
  submit(stencil->handle.get(), toLayer.corners(box), Transform{}.corners({0, 0, 1, 1}), kWhite);
  --maskDepth_;

  SDL_SetRenderTarget(renderer(), outer);
  setClip(outerClip);
  SDL_SetTextureBlendMode(layer, over());
  Quad copied = toPixels.corners(box);
  Quad source;
  for (std::size_t i = 0; i < copied.size(); ++i) {
    copied[i] = {std::clamp(copied[i].x, area.left, area.right),
                 std::clamp(copied[i].y, area.top, area.bottom)};
    source[i] = {(copied[i].x - area.left) / layerSize.width, (copied[i].y - area.top) / layerSize.height};
  }
  submit(layer, copied, source, kWhite);
}

const Texture& Canvas::scratchLayer(std::size_t depth, int width, int height) {
  layersNeeded_ = std::max(layersNeeded_, depth + 1);
  layers_.resize(std::max(layers_.size(), depth + 1));
  Texture& layer = layers_[depth];
  // One that holds the area serves, unless it is more than twice as large as the area needs: a mask that
  // grows and shrinks as it pops keeps its layer, and one that was once large does not hold on to that.
  const auto pixels = [](int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); };
  const bool holds = layer.handle && layer.width >= width && layer.height >= height;
  if (!holds || pixels(layer.width, layer.height) > 2 * pixels(width, height)) {
    layer = makeTarget(width, height);
  }
  return layer;
}

void Canvas::submit(SDL_Texture* texture, const Quad& quad, const Quad& source, Color tint) {
  static constexpr std::array kIndices{0, 1, 2, 0, 2, 3};
  const SDL_Color color = premultiplied(tint);
  std::array<SDL_Vertex, 4> vertices;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // SDL refuses the whole quad for a source that rounding has pushed past the edge.
    vertices[i] =
        vertex(quad[i], color, {std::clamp(source[i].x, 0.f, 1.f), std::clamp(source[i].y, 0.f, 1.f)});
  }
  SDL_RenderGeometry(renderer(), texture, vertices.data(), vertices.size(), kIndices.data(), kIndices.size());
}

void Canvas::noteCover(std::span<const Point> outline) {
  // Pixels that rounding leaves half covered at the very edge do not count.
  constexpr float kSlack = 0.5f;
  if (frame_ == 0 || maskDepth_ > 0 || outline.size() < 3) return;
  const Box& view = viewport_;
  if (clip_.left > view.left + kSlack || clip_.top > view.top + kSlack || clip_.right < view.right - kSlack ||
      clip_.bottom < view.bottom - kSlack)
    return;
  // The outline is convex: a corner of the viewport is inside when it lies on the same side of every edge.
  float orientation = 0;
  for (std::size_t i = 0; i < outline.size() && orientation == 0; ++i) {
    const Point a = outline[i];
    const Point b = outline[(i + 1) % outline.size()];
    const Point c = outline[(i + 2) % outline.size()];
    orientation = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
  }
  if (orientation == 0) return;
  const float side = orientation > 0 ? 1.f : -1.f;
  const Point corners[] = {{view.left + kSlack, view.top + kSlack},
                           {view.right - kSlack, view.top + kSlack},
                           {view.right - kSlack, view.bottom - kSlack},
                           {view.left + kSlack, view.bottom - kSlack}};
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point a = outline[i];
    const Point b = outline[(i + 1) % outline.size()];
    for (const Point corner : corners) {
      const float cross = (b.x - a.x) * (corner.y - a.y) - (b.y - a.y) * (corner.x - a.x);
      if (cross * side < -kSlack) return;
    }
  }
  cover_ = place_;
}

void Canvas::setClip(const Box& clip) {
  clip_ = clip;
  const SDL_Rect rect{static_cast<int>(clip.left), static_cast<int>(clip.top), static_cast<int>(clip.width()),
                      static_cast<int>(clip.height())};
  SDL_RenderSetClipRect(renderer(), &rect);
}

}  // namespace quillori::engine
