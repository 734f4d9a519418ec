#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace quillori::tools {

/// Pixels in memory, four bytes each: red, green, blue and alpha, not premultiplied. Whatever fails throws
/// std::runtime_error.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  /// Draws `svg` to fill the given size.
  static Bitmap render(std::string_view svg, int width, int height);
  static Bitmap load(const std::filesystem::path& file);

  /// As JPEG if the name ends in .jpg, otherwise as PNG. Makes the folder if need be.
  void save(const std::filesystem::path& file) const;

  /// Draws `other` over this one, scaled, with its upper left corner at (x, y). It must fit.
  void paste(const Bitmap& other, int x, int y, double scale);

  /// The look of a pressed button.
  void darken();
  /// The look of a disabled button.
  void removeColour();
};

}  // namespace quillori::tools
