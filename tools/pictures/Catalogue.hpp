#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pictures/Expression.hpp"

namespace quillori::tools {

/// One drawing placed in a picture: the attributes of a `<draw>` element.
using Layer = Variables;

/// One image file that the catalogue asks for.
struct Picture {
  std::string path;  ///< Below images/.
  double width = 0;  ///< In content units, as is the height.
  double height = 0;
  bool pressed = false;
  bool grey = false;
  std::vector<Layer> layers;  ///< From the bottom up.
};

/// The pictures of every file in `art`/catalogue. Throws std::runtime_error naming a bad or repeated entry.
std::vector<Picture> readCatalogue(const std::filesystem::path& art);

/// The named colours of `art`/palette.toml.
Variables readPalette(const std::filesystem::path& art);

}  // namespace quillori::tools
