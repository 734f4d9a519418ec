#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace quillori::engine {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  friend constexpr bool operator==(Pixel, Pixel) = default;
};

/// Pixels in memory, row by row. Colours are premultiplied by their alpha, so that edges filter cleanly.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  /// Given a picture's width and height, the smaller size to shrink it to, or the same.
  using Fit = std::function<std::pair<int, int>(int width, int height)>;

  static Bitmap blank(int width, int height);
  static std::optional<Bitmap> from(SDL_Surface* surface, const Fit& fit = {});
  /// Absent when the file is missing, is no picture or is absurdly large. A picture that is to be shrunk is
  /// shrunk as it is read, which needs no copy of it at its own size.
  static std::optional<Bitmap> load(const std::filesystem::path& file, const Fit& fit = {});

  Pixel& at(int x, int y) { return pixels[y * width + x]; }
  Pixel at(int x, int y) const { return pixels[y * width + x]; }
  /// Half as wide and high.
  Bitmap halved() const;
  /// Made smaller, each of its pixels the mean of those it covers. One that is not larger stays as it is.
  Bitmap shrunk(int newWidth, int newHeight) const;
  /// As JPEG when the name ends in ".jpg", otherwise as PNG. Makes the folder if need be.
  bool save(const std::filesystem::path& file) const;
};

}  // namespace quillori::engine
