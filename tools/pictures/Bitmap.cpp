/*
 * Turns SVG text or picture files into 8-bit RGBA pixel buffers, edits them in place and writes
 * them back to disk. Drawing goes through librsvg and cairo, whose pixels are then converted to
 * the straight-alpha layout that the rest of the code shares. Loading, saving and pasting wrap the
 * same buffer in a temporary gdk-pixbuf view instead of copying it. Library failures surface as
 * std::runtime_error.
 */
#include "pictures/Bitmap.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <librsvg/rsvg.h>

namespace quillori::tools {
namespace {

constexpr int kChannels = 4;

template <auto release>
struct Releaser {
  void operator()(auto* handle) const { release(handle); }
};
// unique_ptr skips the deleter for null, so a failed library call needs no special cleanup.
template <typename Handle, auto release = g_object_unref>
using Owned = std::unique_ptr<Handle, Releaser<release>>;

void throwIfSet(GError* error) {
  // Null passes through silently. Otherwise the exception copies the message before the GError is
  // freed during unwinding.
  if (const Owned<GError, g_error_free> owned{error}) throw std::runtime_error(owned->message);
}

/// The bitmap as gdk-pixbuf wants it, sharing its pixels.
Owned<GdkPixbuf> view(const Bitmap& bitmap) {
  // No destroy callback is given, so the bitmap keeps ownership and must outlive the view without
  // resizing its pixels.
  return Owned<GdkPixbuf>(gdk_pixbuf_new_from_data(bitmap.pixels.data(), GDK_COLORSPACE_RGB, true, 8,
                                                   bitmap.width, bitmap.height, bitmap.width * kChannels,
                                                   nullptr, nullptr));
}

Bitmap blank(int width, int height) {
  // Leading with size_t keeps the product out of int arithmetic. Zeroed bytes mean fully
  // transparent, the background that render draws on.
  return {width, height, std::vector<std::uint8_t>(size_t{kChannels} * width * height)};
}

/// Cairo's pixels are premultiplied ARGB words.
void convertFromCairo(std::vector<std::uint8_t>& pixels) {
  for (auto pixel = pixels.begin(); pixel != pixels.end(); pixel += kChannels) {
    std::uint32_t argb = 0;
    // Going through a word makes the shifts below independent of byte order, and keeps the source
    // intact while the pixel is overwritten.
    std::copy_n(pixel, kChannels, reinterpret_cast<std::uint8_t*>(&argb));
    const unsigned alpha = argb >> 24;
    for (int channel = 0; channel < 3; ++channel) {
      const unsigned value = argb >> (16 - 8 * channel) & 0xFF;
      // Undoes the premultiplication with rounding: value 64 at alpha 128 gives (16320 + 64) / 128
      // = 128. Alpha 0 is kept apart to avoid dividing by zero.
      pixel[channel] = alpha == 0 || alpha == 255 ? value : std::min(255U, (value * 255 + alpha / 2) / alpha);
    }
    pixel[3] = alpha;
  }
}

/// Gives clear pixels the colour of a visible neighbour, or scaling would blend black into every edge.
void bleedEdges(Bitmap& bitmap) {
  const std::ptrdiff_t size = std::ssize(bitmap.pixels);
  const std::ptrdiff_t row = bitmap.width * kChannels;
  const std::ptrdiff_t steps[] = {-kChannels, kChannels, -row, row};
  for (std::ptrdiff_t at = 0; at < size; at += kChannels) {
    if (bitmap.pixels[at + 3] != 0) continue;
    for (const std::ptrdiff_t step : steps) {
      // Alpha stays 0, so a filled pixel never becomes a source itself and the colour spreads one
      // pixel only. With several visible neighbours the last step wins.
      if (const auto beside = at + step; beside >= 0 && beside < size && bitmap.pixels[beside + 3] != 0)
        std::copy_n(&bitmap.pixels[beside], 3, &bitmap.pixels[at]);
    }
  }
}

}  // namespace

Bitmap Bitmap::render(std::string_view svg, int width, int height) {
  GError* error = nullptr;
  const Owned<RsvgHandle> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  throwIfSet(error);

  Bitmap bitmap = blank(width, height);
  const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
      bitmap.pixels.data(), CAIRO_FORMAT_ARGB32, width, height, width * kChannels));
  const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error);
  throwIfSet(error);
  // Cairo must finish pending drawing before the pixels are read directly.
  cairo_surface_flush(surface.get());
  convertFromCairo(bitmap.pixels);
  bleedEdges(bitmap);
  return bitmap;
}

Bitmap Bitmap::load(const std::filesystem::path& file) {
  GError* error = nullptr;
  const Owned<GdkPixbuf> loaded(gdk_pixbuf_new_from_file(file.c_str(), &error));
  throwIfSet(error);
  Bitmap bitmap = blank(gdk_pixbuf_get_width(loaded.get()), gdk_pixbuf_get_height(loaded.get()));
  // The target has an alpha channel, so pictures without one come out opaque.
  gdk_pixbuf_copy_area(loaded.get(), 0, 0, bitmap.width, bitmap.height, view(bitmap).get(), 0, 0);
  return bitmap;
}

void Bitmap::save(const std::filesystem::path& file) const {
  create_directories(file.parent_path());
  GError* error = nullptr;
  if (file.extension() == ".jpg")
    gdk_pixbuf_save(view(*this).get(), file.c_str(), "jpeg", &error, "quality", "92", nullptr);
  else
    gdk_pixbuf_save(view(*this).get(), file.c_str(), "png", &error, "compression", "2", nullptr);
  throwIfSet(error);
}

void Bitmap::paste(const Bitmap& other, int x, int y, double scale) {
  // Truncation could reach zero: 3 * 0.2 becomes 0, raised to 1.
  const auto scaled = [&](int length) { return std::max(1, static_cast<int>(length * scale)); };
  // The scaled rectangle must lie inside this bitmap, or gdk-pixbuf rejects the call and draws
  // nothing.
  gdk_pixbuf_composite(view(other).get(), view(*this).get(), x, y, scaled(other.width), scaled(other.height),
                       x, y, scale, scale, GDK_INTERP_BILINEAR, 255);
}

void Bitmap::darken() {
  constexpr int kPercent = 84;
  for (auto pixel = pixels.begin(); pixel != pixels.end(); pixel += kChannels) {
    // Alpha is left alone; 255 becomes 21420 / 100 = 214.
    std::transform(pixel, pixel + 3, pixel, [](int value) { return value * kPercent / 100; });
  }
}

void Bitmap::removeColour() {
  for (auto pixel = pixels.begin(); pixel != pixels.end(); pixel += kChannels) {
    // The weights add up to 100, so greys keep their value, while pure red becomes 7650 / 100 =
    // 76.
    std::fill_n(pixel, 3, (pixel[0] * 30 + pixel[1] * 59 + pixel[2] * 11) / 100);
  }
}

}  // namespace quillori::tools

/// Read by the leak sanitizer. Fontconfig keeps its configuration until the process ends, which would
/// otherwise fail every sanitized build at the first picture with a letter in it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig";
}
