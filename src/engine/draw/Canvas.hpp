#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/draw/Bitmap.hpp"
#include "engine/draw/Sdl.hpp"

namespace quillori::engine {

class Node;

/// Destroys a texture that a canvas made.
struct TextureDeleter {
  /// What it takes on the graphics card, or in memory where the drawing is done by the processor.
  std::size_t bytes = 0;
  void operator()(SDL_Texture* texture) const;
};

struct Texture {
  std::unique_ptr<SDL_Texture, TextureDeleter> handle;
  int width = 0;
  int height = 0;
  /// Nothing shows through it, so it can be drawn without blending.
  bool opaque = false;
};

/// Draws a display tree with the graphics card. Its coordinates are pixels.
class Canvas {
 public:
  /// Draws into a window that outlives it. Throws std::runtime_error when there is no capable renderer.
  Canvas(SDL_Window* window, bool verticalSync);
  /// Asks for the kind of drawing context that a canvas draws with best. Called before making a window for
  /// one.
  static void prepareWindows();
  /// Needs no display: it has a hidden window of its own, of this many pixels.
  static std::unique_ptr<Canvas> offscreen(int width = 16, int height = 16);
  ~Canvas();

  /// The window's size in pixels.
  Size size() const;
  /// Clears the window and draws the part `area` of the content into `viewport`. Notes in each node its place
  /// in the order of drawing, in the frame `frame`, and answers the place of the last node that covered all
  /// of the viewport with opaque pixels, or 0.
  int drawToWindow(Node& root, const Box& area, const Box& viewport, std::uint64_t frame);
  void present();
  /// Draws a node, as it stands in the content, and answers the part `area` of that.
  Bitmap drawToBitmap(Node& node, const Box& area, float pixelsPerUnit);
  SDL_Renderer* renderer() const { return renderer_.get(); }
  /// Which of SDL's renderers draws.
  std::string_view rendererName() const;
  /// In the drawing under way, or else the last one.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// While drawing into a bitmap no later frame follows, so what would settle over frames must settle at
  /// once.
  bool drawsStill() const { return drawsStill_; }
  /// The number of the frame being drawn into the window, or 0.
  std::uint64_t frame() const { return frame_; }
  /// The textures that canvases have made and that are still alive, in the whole process.
  static int textureCount();
  /// And how many bytes of pixels they hold.
  static std::size_t textureBytes();

  // For the nodes.

  Texture upload(const Bitmap& bitmap);
  /// A texture of half the size, each of whose pixels is the mean of four.
  Texture halve(const Texture& texture);
  /// `source` is the part of the texture, from 0 to 1 each way.
  void drawQuad(const Texture& texture, const Quad& quad, Color tint, const Box& source = {0, 0, 1, 1});
  /// Fills a convex outline. `smooth` softens its edge by a pixel.
  void fill(std::span<const Point> outline, Color color, bool smooth);

 private:
  struct Hidden;
  Canvas();

  void createRenderer(SDL_Window* window, bool verticalSync);
  Texture makeTarget(int width, int height);
  Texture adopt(SDL_Texture* handle, int width, int height);
  void drawTree(Node& node, const Box& area, const Box& viewport);
  void drawNode(Node& node, const Transform& parentToPixels, Color parentTint);
  void drawVisibleNode(Node& node, const Transform& parentToPixels, Color parentTint);
  void drawContents(Node& node, const Transform& toPixels, Color tint);
  void drawMasked(Node& node, const Transform& toPixels, Color tint);
  /// One for each depth of masks within masks, at least this large.
  const Texture& scratchLayer(std::size_t depth, int width, int height);
  void submit(SDL_Texture* texture, const Quad& quad, const Quad& source, Color tint);
  void setClip(const Box& clip);
  /// Notes whether the outline, filled with opaque pixels, hides all of the viewport.
  void noteCover(std::span<const Point> outline);

  std::unique_ptr<Hidden> hidden_;
  SdlPtr<SDL_Renderer> renderer_;
  Box clip_;
  /// One scratch target for each depth of masks within masks, as large as the masked area. Those deeper than
  /// the last drawing needed are given up.
  std::vector<Texture> layers_;
  std::size_t maskDepth_ = 0;
  std::size_t layersNeeded_ = 0;
  /// While drawing into the window: the frame's number, the place of the node being drawn, and that of the
  /// last one that covered the viewport.
  std::uint64_t frame_ = 0;
  Box viewport_;
  int place_ = 0;
  int cover_ = 0;
  bool drawsStill_ = false;
  float pixelsPerUnit_ = 1;
};

}  // namespace quillori::engine
