#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "pictures/Catalogue.hpp"

namespace quillori::tools {

/// The SVG templates of an art folder, read once. It turns a picture of the catalogue into plain SVG by
/// working out expressions and the elements `draw`, `let`, `if` and `repeat` (see art/README.md).
class Drawings {
 public:
  explicit Drawings(const std::filesystem::path& art);
  ~Drawings();

  /// Safe to call from several threads. Throws std::runtime_error naming the drawing at fault.
  std::string expand(const Picture& picture) const;

 private:
  struct Library;
  class Expansion;
  std::unique_ptr<Library> library_;
};

}  // namespace quillori::tools
