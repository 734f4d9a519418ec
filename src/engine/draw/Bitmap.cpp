#include "engine/draw/Bitmap.hpp"

#include <algorithm>
#include <vector>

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

/// For as long as it lives, the surface's pixels can be read.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) { SDL_LockSurface(surface_); }
  ~SurfaceLock() { SDL_UnlockSurface(surface_); }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

 private:
  SDL_Surface* surface_;
};

/// The pixels of a line `from` long that one pixel of a line `to` long covers, and by how much of it.
struct Span {
  int first = 0;
  std::vector<float> shares;
};

std::vector<Span> spans(int from, int to) {
  const double step = static_cast<double>(from) / to;
  std::vector<Span> spans(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double start = i * step;
    const double end = std::min<double>(from, (i + 1) * step);
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(start);
    for (int covered = span.first; covered < end; ++covered) {
      span.shares.push_back(
          static_cast<float>((std::min<double>(end, covered + 1) - std::max<double>(start, covered)) / step));
    }
  }
  return spans;
}

/// Each pixel of the smaller picture is the mean of those it covers. `row` answers a row of the larger one,
/// and is asked for the rows in order, some twice.
Bitmap shrink(int width, int height, int newWidth, int newHeight,
              const std::function<const Pixel*(int)>& row) {
  newWidth = std::clamp(newWidth, 1, width);
  newHeight = std::clamp(newHeight, 1, height);
  const std::vector<Span> columns = spans(width, newWidth);
  const std::vector<Span> rows = spans(height, newHeight);
  Bitmap small = Bitmap::blank(newWidth, newHeight);
  // One row at a time: the rows that it covers are summed first, then the columns.
  std::vector<float> line(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < newHeight; ++y) {
    std::ranges::fill(line, 0.f);
    const Span& covered = rows[static_cast<std::size_t>(y)];
    for (std::size_t i = 0; i < covered.shares.size(); ++i) {
      const Pixel* source = row(covered.first + static_cast<int>(i));
      const float share = covered.shares[i];
      for (int x = 0; x < width; ++x) {
        float* sum = &line[static_cast<std::size_t>(x) * 4];
        sum[0] += share * source[x].r;
        sum[1] += share * source[x].g;
        sum[2] += share * source[x].b;
        sum[3] += share * source[x].a;
      }
    }
    for (int x = 0; x < newWidth; ++x) {
      const Span& column = columns[static_cast<std::size_t>(x)];
      float sum[4] = {};
      for (std::size_t i = 0; i < column.shares.size(); ++i) {
        const float* part = &line[static_cast<std::size_t>(column.first + static_cast<int>(i)) * 4];
        for (int channel = 0; channel < 4; ++channel) {
          sum[channel] += column.shares[i] * part[channel];
        }
      }
      const auto value = [&](int channel) { return byte(static_cast<int>(sum[channel] + 0.5f)); };
      small.at(x, y) = {value(0), value(1), value(2), value(3)};
    }
  }
  return small;
}

}  // namespace

Bitmap Bitmap::blank(int width, int height) {
  return {width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
}

std::optional<Bitmap> Bitmap::from(SDL_Surface* surface, const Fit& fit) {
  if (!surface || surface->w < 1 || surface->h < 1 || std::max(surface->w, surface->h) > kLargestSide) {
    return std::nullopt;
  }
  // What pictures usually decode to is read as it is, rather than through a copy of the whole picture.
  const bool rgb = surface->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_HasColorKey(surface);
  SdlPtr<SDL_Surface> converted;
  if (!rgb && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return std::nullopt;
    surface = converted.get();
  }
  const SurfaceLock lock(surface);
  const auto readRow = [&](int y, Pixel* pixel) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    if (rgb) {
      for (int x = 0; x < surface->w; ++x, row += 3) {
        pixel[x] = {row[0], row[1], row[2], 255};
      }
    } else {
      const auto* rgba = reinterpret_cast<const Pixel*>(row);
      std::transform(rgba, rgba + surface->w, pixel, premultiplied);
    }
  };
  const auto [width, height] = fit ? fit(surface->w, surface->h) : std::pair{surface->w, surface->h};
  if (width < surface->w || height < surface->h) {
    std::vector<Pixel> line(static_cast<std::size_t>(surface->w));
    return shrink(surface->w, surface->h, width, height, [&](int y) {
      readRow(y, line.data());
      return line.data();
    });
  }
  Bitmap bitmap = blank(surface->w, surface->h);
  for (int y = 0; y < bitmap.height; ++y) {
    readRow(y, &bitmap.at(0, y));
  }
  return bitmap;
}

std::optional<Bitmap> Bitmap::load(const std::filesystem::path& file, const Fit& fit) {
  return from(SdlPtr<SDL_Surface>(IMG_Load(file.c_str())).get(), fit);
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

Bitmap Bitmap::shrunk(int newWidth, int newHeight) const {
  if (newWidth >= width && newHeight >= height) return *this;
  return shrink(width, height, newWidth, newHeight,
                [this](int y) { return &pixels[static_cast<std::size_t>(y) * width]; });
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
