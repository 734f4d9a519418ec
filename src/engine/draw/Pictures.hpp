#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/draw/Canvas.hpp"

namespace quillori::engine {

/// One picture file. It is decoded when it is first drawn, shrunk to a little more than it takes on the
/// screen, and halved from there until it is about as large as it appears, which keeps it both smooth and
/// small.
class Picture {
 public:
  enum class Use { Colours, Mask };

  Picture(std::filesystem::path file, Use use) : file_(std::move(file)), use_(use) {}

  /// Decodes it now rather than at its first drawing. False when that fails.
  bool decode();
  /// For drawing the whole picture this many pixels large. Null when it cannot be decoded.
  const Texture* texture(Canvas& canvas, Size pixels);
  std::size_t bytes() const;

 private:
  /// Makes the largest texture larger, if need be, for drawing the picture this many pixels large.
  void fitTop(const Canvas& canvas, Size pixels);
  int levelFor(Size pixels) const;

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
  std::map<int, Texture> levels_;
};

/// Shares the pictures in use, and keeps a bounded store of recent ones so that a screen reopens at once.
class Pictures {
 public:
  explicit Pictures(std::filesystem::path resources) : resources_(std::move(resources)) {}

  /// Null when it cannot be loaded. A file outside the resources is read again whenever it has changed.
  std::shared_ptr<Picture> find(std::string_view path, Picture::Use use = Picture::Use::Colours);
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
