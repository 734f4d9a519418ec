/*
 * Declares the nodes that draw something: rectangles, pictures, sprites and texts. The first three
 * are given their size through SizedNode, while a text takes it from its layout. A sprite draws
 * with its base class and changes frame by moving source_.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Task.hpp"
#include "engine/core/Node.hpp"
#include "engine/draw/Canvas.hpp"
#include "engine/draw/Fonts.hpp"

namespace quillori::engine {

/// A node whose size is simply given.
class SizedNode : public Node {
 public:
  SizedNode(Engine& engine, Size size) : Node(engine), size_(size) {}

  std::optional<Size> ownSize() const override { return size_; }
  // Takes the size as given and leaves `scale` alone, unlike Node::resize().
  void resize(Size size) override { size_ = size; }

 private:
  Size size_;
};

class RectNode : public SizedNode {
 public:
  RectNode(Engine& engine, Size size, float radius) : SizedNode(engine, size), radius_(radius) {}

  void draw(Canvas& canvas, const Transform& toPixels, Color tint) override;

 private:
  float radius_;
};

class ImageNode : public SizedNode {
 public:
  using SizedNode::SizedNode;

  bool load(std::string_view path);
  bool loaded() const { return picture_ != nullptr; }
  const std::string& path() const { return path_; }
  void draw(Canvas& canvas, const Transform& toPixels, Color tint) override;

 protected:
  /// The part of the picture that is shown, from 0 to 1 each way.
  Box source_{0, 0, 1, 1};

 private:
  // The path of the last load() that succeeded.
  std::string path_;
  std::shared_ptr<Picture> picture_;
};

class SpriteNode : public ImageNode {
 public:
  SpriteNode(Engine& engine, const Sheet& sheet);

  int frame() const { return frame_; }
  void show(int frame);
  void play(Sequence sequence);
  void pause() { playing_.cancel(); }
  // The timer's callback holds a bare pointer to this node, so it is stopped when the node is
  // removed.
  void onRemoved() override { pause(); }

 private:
  Size share_;
  int frame_ = 0;
  Task playing_;
};

class TextNode : public Node {
 public:
  TextNode(Engine& engine, std::string_view text, const TextStyle& style);

  const std::string& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  void set(std::string_view text, const TextStyle& style);
  std::optional<Size> ownSize() const override { return layout_.size; }
  void draw(Canvas& canvas, const Transform& toPixels, Color tint) override;

 private:
  void prepare(Canvas& canvas, float pixelsPerUnit);
  Quad placeRaster(const Transform& toPixels) const;

  std::string text_;
  TextStyle style_;
  TextLayout layout_;
  Texture raster_;
  // The pixels per unit at which raster_ was made; 0 after set(), when there is none.
  float rasterScale_ = 0;
  // The scale at the last draw(), by which prepare() tells whether the scale is changing.
  float lastScale_ = 0;
};

}  // namespace quillori::engine
