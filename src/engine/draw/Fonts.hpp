#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Display.hpp"
#include "engine/draw/Bitmap.hpp"

namespace quillori::engine {

/// A text broken into lines and fitted, in content units.
struct TextLayout {
  std::vector<std::string> lines;
  float fontSize = 0;
  float lineHeight = 0;
  Size size;
};

/// The share of the spare width that lies left of a line.
constexpr float alignShare(Align align) {
  return align == Align::Left ? 0 : align == Align::Center ? 0.5f : 1;
}

/// Measures and rasterises text in the resources' two fonts.
class Fonts {
 public:
  explicit Fonts(const std::filesystem::path& resources);
  ~Fonts();

  /// Of one line. Widths are in proportion to the size, whatever the display.
  float width(std::string_view line, Font font, float size);
  float lineHeight(Font font, float size);
  TextLayout layOut(std::string_view text, const TextStyle& style);
  /// White letters, just as wide as the longest line.
  Bitmap rasterise(const TextLayout& layout, const TextStyle& style, float pixelsPerUnit);

 private:
  struct Faces;
  std::vector<std::string> breakLines(std::string_view text, Font font, float size, float wrapWidth);

  std::unique_ptr<Faces> faces_;
};

}  // namespace quillori::engine
