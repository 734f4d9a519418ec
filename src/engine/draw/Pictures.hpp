#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Canvas.hpp"

namespace quillori::engine {

/// One picture file. It is decoded when it is first drawn and shrunk to what it takes on the screen; where it
/// is drawn smaller, a halving of that texture is made from it, which keeps it both smooth and small.
class Picture {
 public:
  enum class Use { Colours, Mask };

  Picture(std::filesystem::path file, Use use) : file_(std::move(file)), use_(use) {}

  /// Decodes it now rather than at its first drawing. False when that fails.
  bool decode();
  /// For drawing the whole picture this many pixels large. Null when it cannot be decoded.
  const Texture* texture(Canvas& canvas, Size pixels);
  /// It was last drawn from a texture smaller than it showed, and the next frame may bring a larger one.
  bool awaitsLargerTexture() const { return awaitsLarger_; }
  /// Gives up the halvings that the frame did not draw.
  void dropUnusedHalvings(std::uint64_t frame);
  std::size_t bytes() const;

 private:
  struct Level {
    Texture texture;
    std::uint64_t lastFrame = 0;
  };

  /// Whether the largest texture is to be made anew, larger, for drawing the picture this many pixels large.
  bool needsLargerTop(const Canvas& canvas, Size pixels);
  /// The size of the largest texture for drawing the picture this many pixels large.
  void sizeTop(const Canvas& canvas, Size pixels);
  int levelFor(Size pixels) const;
  const Texture* largest() const;

  std::filesystem::path file_;
  Use use_;
  bool broken_ = false;
  int width_ = 0;
  int height_ = 0;
  /// The size of the largest texture, which the others halve. 0 until it is first drawn.
  int topWidth_ = 0;
  int topHeight_ = 0;
  std::optional<Bitmap> decoded_;
  /// By how often the largest texture was halved.
  std::map<int, Level> levels_;
  /// The sizes at which it was drawn larger than its largest texture, in the frame `largerFrame_` and in the
  /// one before.
  std::uint64_t largerFrame_ = 0;
  std::vector<Size> largerNow_;
  std::vector<Size> largerBefore_;
  bool awaitsLarger_ = false;
  /// It has been drawn into the window, not only into pictures.
  bool shownInWindow_ = false;
};

/// Shares the pictures in use, and keeps a bounded store of recent ones so that a screen reopens at once.
class Pictures {
 public:
  explicit Pictures(std::filesystem::path resources) : resources_(std::move(resources)) {}

  /// Null when it cannot be loaded. A file outside the resources is read again whenever it has changed.
  std::shared_ptr<Picture> find(std::string_view path, Picture::Use use = Picture::Use::Colours);
  /// Once a frame has been drawn: each picture gives up the halvings that it did not draw.
  void dropUnusedHalvings(std::uint64_t frame);
  /// Drops the pictures that nothing shows, the stalest first, until they take at most this much memory.
  void trim(std::size_t spareBytes);

  /// Resources that were asked for and do not exist.
  const std::set<std::string>& missing() const { return missing_; }

 private:
  struct Entry {
    std::shared_ptr<Picture> picture;
    std::string version;
    std::uint64_t lastUse = 0;
  };

  std::filesystem::path resources_;
  std::map<std::pair<std::string, Picture::Use>, Entry> entries_;
  std::set<std::string> missing_;
  std::uint64_t uses_ = 0;
};

}  // namespace quillori::engine
