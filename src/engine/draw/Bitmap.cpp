#include "engine/draw/Bitmap.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <SDL_image.h>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <png.h>

#include "engine/draw/Sdl.hpp"

namespace quillori::engine {
namespace {

constexpr int kLargestSide = 8192;
constexpr int kJpegQuality = 92;
/// The scales, in eighths, at which a JPEG is decoded: above five eighths, its own size and a shrink are the
/// quicker.
constexpr unsigned kDecodedEighths[] = {1, 2, 3, 4, 5, 8};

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

/// The size that `fit` asks for, within the picture's own.
std::pair<int, int> fitted(int width, int height, const Bitmap::Fit& fit) {
  if (!fit) return {width, height};
  const auto [newWidth, newHeight] = fit(width, height);
  if (newWidth >= width && newHeight >= height) return {width, height};
  return {std::clamp(newWidth, 1, width), std::clamp(newHeight, 1, height)};
}

/// A picture of `width` by `height` at `size`, which is no larger, from its rows: `next` fills in the next
/// one and answers false when the file turns out to be broken. Only one row at a time is held beside the
/// result.
std::optional<Bitmap> readRows(int width, int height, std::pair<int, int> size,
                               const std::function<bool(Pixel*)>& next) {
  if (size == std::pair{width, height}) {
    Bitmap bitmap = Bitmap::blank(width, height);
    for (int y = 0; y < height; ++y) {
      if (!next(&bitmap.at(0, y))) return std::nullopt;
    }
    return bitmap;
  }
  std::vector<Pixel> line(static_cast<std::size_t>(width));
  int read = 0;
  bool broken = false;
  Bitmap small = shrink(width, height, size.first, size.second, [&](int y) {
    for (; read <= y && !broken; ++read) {
      broken = !next(line.data());
    }
    return line.data();
  });
  if (broken) return std::nullopt;
  return small;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

/// What a reader made of a file: the picture, or nothing when the file is broken, or neither when the
/// picture can only be decoded whole.
struct Decoded {
  std::optional<Bitmap> bitmap;
  bool whole = false;
};

// Both libraries give up on a broken file by jumping back to where they were called from. Each call into
// them is made from a function of its own that holds nothing with a destructor, so that nothing is skipped
// but the libraries' own frames.

struct JpegErrors {
  jpeg_error_mgr manager;  // First, so that the library's pointer to it is one to this.
  std::jmp_buf failed;
};

[[noreturn]] void jpegFailed(j_common_ptr jpeg) {
  std::longjmp(reinterpret_cast<JpegErrors*>(jpeg->err)->failed, 1);
}

void jpegWarned(j_common_ptr jpeg, int level) {
  // The library reads a file that ends early as if it went on in grey; such a file is broken.
  if (level < 0 && jpeg->err->msg_code == JWRN_JPEG_EOF) jpegFailed(jpeg);
}

template <class Call>
bool jpegCall(JpegErrors& errors, const Call& call) {
  if (setjmp(errors.failed)) return false;
  call();
  return true;
}

class JpegDecoder {
 public:
  JpegDecoder() {
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.emit_message = jpegWarned;
    created_ = call([this] { jpeg_create_decompress(&jpeg); });
  }
  ~JpegDecoder() {
    if (created_) jpeg_destroy_decompress(&jpeg);
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  template <class Call>
  bool call(const Call& call) {
    return jpegCall(errors, call);
  }
  bool created() const { return created_; }

  jpeg_decompress_struct jpeg{};
  JpegErrors errors{};

 private:
  bool created_ = false;
};

static_assert(sizeof(Pixel) == 4, "rows are read straight into pixels");

Decoded readJpeg(std::FILE* file, const Bitmap::Fit& fit) {
  JpegDecoder decoder;
  jpeg_decompress_struct& jpeg = decoder.jpeg;
  if (!decoder.created() || !decoder.call([&] {
        jpeg_stdio_src(&jpeg, file);
        jpeg_read_header(&jpeg, TRUE);
      })) {
    return {};
  }
  const int width = static_cast<int>(jpeg.image_width);
  const int height = static_cast<int>(jpeg.image_height);
  if (width < 1 || height < 1 || std::max(width, height) > kLargestSide) return {};
  // The library writes four bytes a pixel straight into the bitmap: red, green, blue and an opaque alpha,
  // or printers' inks, which are turned into light here.
  const bool inks = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
  jpeg.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
  // Files with that marker store inks inverted, as light.
  const bool inverted = jpeg.saw_Adobe_marker;
  const std::pair<int, int> size = fitted(width, height, fit);
  // The library decodes at a scale in eighths: the smallest of those that is not smaller than the size asked
  // for, which is then shrunk to it.
  jpeg.scale_denom = 8;
  for (const unsigned eighths : kDecodedEighths) {
    jpeg.scale_num = eighths;
    if (!decoder.call([&] { jpeg_calc_output_dimensions(&jpeg); })) return {};
    if (static_cast<int>(jpeg.output_width) >= size.first &&
        static_cast<int>(jpeg.output_height) >= size.second) {
      break;
    }
  }
  if (!decoder.call([&] { jpeg_start_decompress(&jpeg); }) || jpeg.output_components != sizeof(Pixel))
    return {};
  const int decodedWidth = static_cast<int>(jpeg.output_width);
  return {readRows(decodedWidth, static_cast<int>(jpeg.output_height), size, [&](Pixel* pixel) {
    JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(pixel)};
    JDIMENSION read = 0;
    if (!decoder.call([&] { read = jpeg_read_scanlines(&jpeg, rows, 1); }) || read != 1) return false;
    if (inks) {
      std::transform(pixel, pixel + decodedWidth, pixel, [inverted](Pixel ink) {
        const auto light = [&](std::uint8_t part) {
          const int black = inverted ? ink.a : 255 - ink.a;
          return static_cast<std::uint8_t>(((inverted ? part : 255 - part) * black + 127) / 255);
        };
        return Pixel{light(ink.r), light(ink.g), light(ink.b), 255};
      });
    }
    return true;
  })};
}

[[noreturn]] void pngFailed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

template <class Call>
bool pngCall(png_structp png, const Call& call) {
  if (setjmp(png_jmpbuf(png))) return false;
  call();
  return true;
}

class PngDecoder {
 public:
  PngDecoder()
      : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned)),
        info(png ? png_create_info_struct(png) : nullptr) {}
  ~PngDecoder() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  template <class Call>
  bool call(const Call& call) {
    return png && info && pngCall(png, call);
  }

  png_structp png;
  png_infop info;
};

/// Reads on from the signature, which has been read.
Decoded readPng(std::FILE* file, const Bitmap::Fit& fit) {
  PngDecoder decoder;
  png_structp png = decoder.png;
  png_infop info = decoder.info;
  if (!decoder.call([&] {
        png_init_io(png, file);
        png_set_sig_bytes(png, 8);
        png_read_info(png, info);
      })) {
    return {};
  }
  const auto width = static_cast<int>(png_get_image_width(png, info));
  const auto height = static_cast<int>(png_get_image_height(png, info));
  if (width < 1 || height < 1 || std::max(width, height) > kLargestSide) return {};
  // An interlaced picture comes in passes over the whole of it.
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return {.whole = true};
  // Whatever the file holds comes out as 8 bits of red, green, blue and alpha.
  if (!decoder.call([&] {
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
      }) ||
      png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * sizeof(Pixel)) {
    return {};
  }
  return {readRows(width, height, fitted(width, height, fit), [&](Pixel* pixel) {
    if (!decoder.call([&] { png_read_row(png, reinterpret_cast<png_bytep>(pixel), nullptr); })) return false;
    std::transform(pixel, pixel + width, pixel, premultiplied);
    return true;
  })};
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
  int y = 0;
  return readRows(surface->w, surface->h, fitted(surface->w, surface->h, fit), [&](Pixel* pixel) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y++ * surface->pitch;
    if (rgb) {
      for (int x = 0; x < surface->w; ++x, row += 3) {
        pixel[x] = {row[0], row[1], row[2], 255};
      }
    } else {
      const auto* rgba = reinterpret_cast<const Pixel*>(row);
      std::transform(rgba, rgba + surface->w, pixel, premultiplied);
    }
    return true;
  });
}

std::optional<Bitmap> Bitmap::load(const std::filesystem::path& file, const Fit& fit) {
  const FilePtr opened(std::fopen(file.c_str(), "rb"));
  if (!opened) return std::nullopt;
  unsigned char start[8] = {};
  const std::size_t length = std::fread(start, 1, sizeof start, opened.get());
  Decoded decoded{.whole = true};
  if (length == sizeof start && png_sig_cmp(start, 0, sizeof start) == 0) {
    decoded = readPng(opened.get(), fit);
  } else if (length >= 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF &&
             std::fseek(opened.get(), 0, SEEK_SET) == 0) {
    decoded = readJpeg(opened.get(), fit);
  }
  if (!decoded.whole) return std::move(decoded.bitmap);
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
