#include "engine/draw/Bitmap.hpp"

#include <algorithm>

#include <SDL_image.h>

#include "engine/draw/Sdl.hpp"

namespace quillori::engine {
namespace {

constexpr int kLargestSide = 8192;
constexpr int kJpegQuality = 92;

std::uint8_t byte(int value) {
  return static_cast<std::uint8_t>(std::min(value, 255));
}

Pixel premultiplied(Pixel p) {
  return {byte((p.r * p.a + 127) / 255), byte((p.g * p.a + 127) / 255), byte((p.b * p.a + 127) / 255), p.a};
}

Pixel straight(Pixel p) {
  return p.a == 0 ? p : Pixel{byte(p.r * 255 / p.a), byte(p.g * 255 / p.a), byte(p.b * 255 / p.a), p.a};
}

}  // namespace

Bitmap Bitmap::blank(int width, int height) {
  return {width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
}

std::optional<Bitmap> Bitmap::from(SDL_Surface* surface) {
  if (!surface || surface->w < 1 || surface->h < 1 || std::max(surface->w, surface->h) > kLargestSide) {
    return std::nullopt;
  }
  const SdlPtr<SDL_Surface> converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted) return std::nullopt;
  Bitmap bitmap = blank(converted->w, converted->h);
  for (int y = 0; y < bitmap.height; ++y) {
    const auto* row =
        reinterpret_cast<const Pixel*>(static_cast<const char*>(converted->pixels) + y * converted->pitch);
    std::transform(row, row + bitmap.width, &bitmap.at(0, y), premultiplied);
  }
  return bitmap;
}

std::optional<Bitmap> Bitmap::load(const std::filesystem::path& file) {
  return from(SdlPtr<SDL_Surface>(IMG_Load(file.c_str())).get());
}

Bitmap Bitmap::halved() const {
  Bitmap half = blank((width + 1) / 2, (height + 1) / 2);
  for (int y = 0; y < half.height; ++y) {
    const int lower = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int right = std::min(2 * x + 1, width - 1);
      const Pixel p = at(2 * x, 2 * y), q = at(right, 2 * y), r = at(2 * x, lower), s = at(right, lower);
      const auto mean = [&](std::uint8_t Pixel::*part) {
        return byte((p.*part + q.*part + r.*part + s.*part + 2) / 4);
      };
      half.at(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
    }
  }
  return half;
}

bool Bitmap::save(const std::filesystem::path& file) const {
  const bool jpeg = file.extension() == ".jpg";
  std::vector<Pixel> stored = pixels;
  // JPEG has no transparency, and premultiplied colours are the picture as it looks on black.
  std::ranges::transform(stored, stored.begin(), [jpeg](Pixel p) {
    return jpeg ? Pixel{p.r, p.g, p.b, 255} : straight(p);
  });
  const SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      stored.data(), width, height, 32, width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32));
  if (!surface) return false;
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  return (jpeg ? IMG_SaveJPG(surface.get(), file.c_str(), kJpegQuality)
               : IMG_SavePNG(surface.get(), file.c_str())) == 0;
}

}  // namespace quillori::engine
