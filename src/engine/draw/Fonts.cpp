#include "engine/draw/Fonts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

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

/// The files a character is looked for in, in turn: the game's own font, then one that covers many other
/// scripts, then one of symbols and emoji. A character that none has is drawn as the first font's blank box.
constexpr std::array<std::array<const char*, 3>, 2> kFiles = {{
    {"Regular.ttf", "Fallback.ttf", "Symbols.ttf"},
    {"Bold.ttf", "FallbackBold.ttf", "Symbols.ttf"},
}};
constexpr int kFileCount = 3;

/// The length of the UTF-8 character that opens a text.
std::size_t firstCharacter(std::string_view text) {
  std::size_t length = 1;
  while (length < text.size() && (text[length] & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

/// The code point of one UTF-8 character, or 0xFFFD where it is broken.
char32_t codePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (lead < 0x80) return lead;
  const int continuation = character.size() - 1;
  if (continuation < 1 || continuation > 3 || lead < 0xC0) return 0xFFFD;
  char32_t code = lead & (0x3F >> continuation);
  for (int i = 1; i <= continuation; ++i) {
    code = code << 6 | (static_cast<unsigned char>(character[i]) & 0x3F);
  }
  return code;
}

/// Marks that change the character before them (emoji presentation, joiners, skin tones, keycaps) are drawn
/// from the same font as that character.
bool joinsPrevious(char32_t code) {
  return (code >= 0xFE00 && code <= 0xFE0F) || code == 0x200D || code == 0x20E3 ||
         (code >= 0x1F3FB && code <= 0x1F3FF) || (code >= 0x0300 && code <= 0x036F);
}

/// A stretch of a line drawn from one font file.
struct Run {
  std::string_view text;
  int file = 0;
};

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
    bool missing = false;
  };

  explicit Faces(std::filesystem::path fontFolder) : folder(std::move(fontFolder)) {
    if (TTF_Init() != 0) throwSdlError("Cannot start the font library");
  }
  ~Faces() {
    for (auto& role : faces) {
      for (auto& weight : role) {
        for (Sized& sized : weight)
          sized.face.reset();
      }
    }
    TTF_Quit();
  }

  /// The first file that has a character.
  int fileFor(Font font, char32_t code) {
    if (code < 0x80) return 0;
    auto& known = coverage[font == Font::Bold ? 1 : 0];
    if (const auto found = known.find(code); found != known.end()) return found->second;
    int chosen = 0;
    for (int file = 0; file < kFileCount; ++file) {
      TTF_Font* const face = at(font, kMeasuringSize, file);
      if (face && TTF_GlyphIsProvided32(face, code)) {
        chosen = file;
        break;
      }
    }
    known.emplace(code, chosen);
    return chosen;
  }

  /// A line cut where it changes font.
  std::vector<Run> runs(std::string_view line, Font font) {
    std::vector<Run> cut;
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t length = firstCharacter(line.substr(at));
      const char32_t code = codePoint(line.substr(at, length));
      const int file = !cut.empty() && joinsPrevious(code) ? cut.back().file : fileFor(font, code);
      if (!cut.empty() && cut.back().file == file) {
        cut.back().text = line.substr(cut.back().text.data() - line.data(), cut.back().text.size() + length);
      } else {
        cut.push_back({line.substr(at, length), file});
      }
      at += length;
    }
    return cut;
  }

  /// Measuring keeps a face of its own at one size, so that it keeps its glyphs while texts are rasterised at
  /// other sizes. Valid until the next call for the same file. A fallback file is opened only once a text
  /// needs it; one that cannot be opened is null, and its characters are drawn from the game's font.
  TTF_Font* at(Font font, float pixels, int fileIndex = 0) {
    const int steps = std::max(kStepsPerPixel, static_cast<int>(std::lround(pixels * kStepsPerPixel)));
    const int weight = font == Font::Bold ? 1 : 0;
    Sized& sized = faces[pixels == kMeasuringSize ? 0 : 1][weight][fileIndex];
    if (!sized.face) {
      if (sized.missing) return nullptr;
      const auto file = folder / kFiles[weight][fileIndex];
      sized.face.reset(TTF_OpenFontDPI(file.c_str(), steps, kDotsPerInch, kDotsPerInch));
      if (!sized.face && fileIndex > 0) {
        sized.missing = true;
        return nullptr;
      }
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
  /// For measuring and for rasterising, of the regular and the bold font, of each file.
  Sized faces[2][2][kFileCount];
  /// Which file draws a character that the game's font may lack, of each weight.
  std::unordered_map<char32_t, int> coverage[2];
};

Fonts::Fonts(const std::filesystem::path& resources) : faces_(std::make_unique<Faces>(resources / "fonts")) {}

Fonts::~Fonts() = default;

float Fonts::width(std::string_view line, Font font, float size) {
  int total = 0;
  for (const Run& run : faces_->runs(line, font)) {
    int width = 0;
    TTF_SizeUTF8(faces_->at(font, kMeasuringSize, run.file), std::string(run.text).c_str(), &width, nullptr);
    total += width;
  }
  return total * size / kMeasuringSize;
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
  const float pixels = std::min(layout.fontSize * pixelsPerUnit, 2 * kMeasuringSize);
  TTF_Font* const face = faces_->at(style.font, pixels);
  const auto render = [](TTF_Font* runFace, const std::string& text) {
    const SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended(runFace, text.c_str(), {255, 255, 255, 255}));
    return Bitmap::from(surface.get()).value_or(Bitmap{});
  };
  std::vector<Bitmap> lines;
  int width = 0;
  for (const std::string& line : layout.lines) {
    const std::vector<Run> runs = faces_->runs(line, style.font);
    if (runs.size() <= 1 && (runs.empty() || runs[0].file == 0)) {
      lines.push_back(render(face, line));
    } else {
      // Each run is drawn from its own font and set on the game's font's baseline.
      std::vector<std::pair<Bitmap, int>> pieces;
      int lineWidth = 0;
      int lineHeight = TTF_FontHeight(face);
      for (const Run& run : runs) {
        TTF_Font* const runFace = faces_->at(style.font, pixels, run.file);
        const int top = TTF_FontAscent(face) - TTF_FontAscent(runFace);
        pieces.emplace_back(render(runFace, std::string(run.text)), top);
        lineWidth += pieces.back().first.width;
        lineHeight = std::max(lineHeight, top + pieces.back().first.height);
      }
      Bitmap joined =
          Bitmap::blank(std::min(lineWidth, kLargestRaster), std::min(lineHeight, kLargestRaster));
      int left = 0;
      for (const auto& [piece, top] : pieces) {
        drawLine(joined, piece, left, top);
        left += piece.width;
      }
      lines.push_back(std::move(joined));
    }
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
