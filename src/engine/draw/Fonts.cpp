#include "engine/draw/Fonts.hpp"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "engine/draw/Sdl.hpp"

namespace quillori::engine {
namespace {

/// Texts are measured at this size, where rounding to pixels no longer matters, and scaled from it.
constexpr float kMeasuringSize = 256;
/// Sizes are asked for in eighths of a pixel, by opening the font at an eighth of the usual 72 dots an inch.
constexpr int kStepsPerPixel = 8;
constexpr int kLargestRaster = 4096;
constexpr float kSmallestFontSize = 4;
constexpr float kShrinkStep = 0.25f;

/// The length of the UTF-8 character that opens a text.
std::size_t firstCharacter(std::string_view text) {
  std::size_t length = 1;
  while (length < text.size() && (text[length] & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

void drawLine(Bitmap& target, const Bitmap& line, int left, int top) {
  for (int y = std::max(0, -top); y < std::min(line.height, target.height - top); ++y) {
    for (int x = 0; x < std::min(line.width, target.width - left); ++x) {
      Pixel& pixel = target.at(left + x, top + y);
      if (line.at(x, y).a > pixel.a) pixel = line.at(x, y);
    }
  }
}

}  // namespace

struct Fonts::Faces {
  using Face = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

  /// One font file opened once, and set to whichever size it is asked for.
  struct Sized {
    Face face{nullptr, TTF_CloseFont};
    int steps = 0;
  };

  explicit Faces(std::filesystem::path fontFolder) : folder(std::move(fontFolder)) {
    if (TTF_Init() != 0) throwSdlError("Cannot start the font library");
  }
  ~Faces() {
    for (auto& role : faces) {
      for (Sized& sized : role)
        sized.face.reset();
    }
    TTF_Quit();
  }

  /// Measuring keeps a face of its own at one size, so that it keeps its glyphs while texts are rasterised at
  /// other sizes. Valid until the next call.
  TTF_Font* at(Font font, float pixels) {
    const int steps = std::max(kStepsPerPixel, static_cast<int>(std::lround(pixels * kStepsPerPixel)));
    Sized& sized = faces[pixels == kMeasuringSize ? 0 : 1][font == Font::Bold ? 1 : 0];
    if (!sized.face) {
      const auto file = folder / (font == Font::Bold ? "Bold.ttf" : "Regular.ttf");
      sized.face.reset(TTF_OpenFontDPI(file.c_str(), steps, kDotsPerInch, kDotsPerInch));
      if (!sized.face) throwSdlError("Cannot open the font");
      // Hinting would make a text's width depend on the display.
      TTF_SetFontHinting(sized.face.get(), TTF_HINTING_NONE);
    } else if (sized.steps != steps &&
               TTF_SetFontSizeDPI(sized.face.get(), steps, kDotsPerInch, kDotsPerInch) != 0) {
      sized.steps = 0;
      throwSdlError("Cannot size the font");
    }
    sized.steps = steps;
    return sized.face.get();
  }

  static constexpr unsigned kDotsPerInch = 72 / kStepsPerPixel;
  std::filesystem::path folder;
  /// For measuring and for rasterising, of the regular and the bold font.
  Sized faces[2][2];
};

Fonts::Fonts(const std::filesystem::path& resources) : faces_(std::make_unique<Faces>(resources / "fonts")) {}

Fonts::~Fonts() = default;

float Fonts::width(std::string_view line, Font font, float size) {
  int width = 0;
  if (!line.empty())
    TTF_SizeUTF8(faces_->at(font, kMeasuringSize), std::string(line).c_str(), &width, nullptr);
  return width * size / kMeasuringSize;
}

float Fonts::lineHeight(Font font, float size) {
  return TTF_FontHeight(faces_->at(font, kMeasuringSize)) * size / kMeasuringSize;
}

TextLayout Fonts::layOut(std::string_view text, const TextStyle& style) {
  for (float size = style.size;;) {
    TextLayout layout{breakLines(text, style.font, size, style.wrapWidth), size,
                      lineHeight(style.font, size)};
    layout.size = {style.wrapWidth, layout.lineHeight * layout.lines.size()};
    for (const std::string& line : layout.lines) {
      layout.size.width = std::max(layout.size.width, width(line, style.font, size));
    }
    const float tooWide = style.fitWidth > 0 && style.wrapWidth == 0 ? layout.size.width / style.fitWidth : 1;
    const float tooHigh = style.fitHeight > 0 ? layout.size.height / style.fitHeight : 1;
    const float excess = std::max(tooWide, tooHigh);
    if (excess <= 1.0001f || size <= kSmallestFontSize) return layout;
    // Wrapped lines break differently at each size, so those are tried in turn.
    size = style.wrapWidth > 0 ? size - kShrinkStep : size / excess;
  }
}

std::vector<std::string> Fonts::breakLines(std::string_view text, Font font, float size, float wrapWidth) {
  const auto fits = [&](std::string_view line) {
    return wrapWidth <= 0 || width(line, font, size) <= wrapWidth;
  };
  const auto longestFit = [&](std::string_view paragraph) {
    std::size_t length = 0;
    for (std::size_t end = paragraph.find(' ', 1); end != paragraph.npos && fits(paragraph.substr(0, end));
         end = paragraph.find(' ', end + 1)) {
      length = end;
    }
    if (length > 0) return length;
    for (std::size_t end = length = firstCharacter(paragraph);
         end < paragraph.size() && fits(paragraph.substr(0, end));
         end += firstCharacter(paragraph.substr(end))) {
      length = end;
    }
    return length;
  };

  std::vector<std::string> lines;
  for (bool more = true; more;) {
    const std::size_t end = text.find('\n');
    std::string_view paragraph = text.substr(0, end);
    more = end != text.npos;
    if (more) text.remove_prefix(end + 1);
    do {
      const std::size_t length = fits(paragraph) ? paragraph.size() : longestFit(paragraph);
      lines.emplace_back(paragraph.substr(0, length));
      paragraph.remove_prefix(length);
      if (paragraph.starts_with(' ')) paragraph.remove_prefix(1);
    } while (!paragraph.empty());
  }
  return lines;
}

Bitmap Fonts::rasterise(const TextLayout& layout, const TextStyle& style, float pixelsPerUnit) {
  TTF_Font* const face =
      faces_->at(style.font, std::min(layout.fontSize * pixelsPerUnit, 2 * kMeasuringSize));
  std::vector<Bitmap> lines;
  int width = 0;
  for (const std::string& line : layout.lines) {
    const SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended(face, line.c_str(), {255, 255, 255, 255}));
    lines.push_back(Bitmap::from(surface.get()).value_or(Bitmap{}));
    width = std::max(width, lines.back().width);
  }

  const float pitch = layout.lineHeight * pixelsPerUnit;
  const auto topOf = [pitch](std::size_t line) { return static_cast<int>(std::lround(line * pitch)); };
  const int height = topOf(lines.size() - 1) + std::max(TTF_FontHeight(face), lines.back().height);
  Bitmap bitmap = Bitmap::blank(std::min(width, kLargestRaster), std::min(height, kLargestRaster));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    drawLine(bitmap, lines[i], static_cast<int>((width - lines[i].width) * alignShare(style.align)),
             topOf(i));
  }
  return bitmap;
}

}  // namespace quillori::engine
