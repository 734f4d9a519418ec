/*
 * Draws a small face as a PNG held in memory, its colours and hair chosen by the digest of an id.
 * The digest becomes a list of discs, the discs are painted over one another into RGB bytes, and
 * libpng encodes those. No state is kept between calls, so changing the order or size of a palette
 * changes the faces of existing ids.
 */
#include "server/social/Avatar.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <png.h>

#include "server/Secrets.hpp"

namespace quillori::server {
namespace {

constexpr int kSize = 100;

using Colour = std::uint32_t;
constexpr std::array<Colour, 6> kBackdrops = {0x8ecae6, 0xb5e48c, 0xffd166, 0xf4acb7, 0xcdb4db, 0x94d2bd};
constexpr std::array<Colour, 5> kShirts = {0xd1495b, 0x00798c, 0x30638e, 0x6a4c93, 0xe07a1f};
constexpr std::array<Colour, 5> kSkins = {0xffe0bd, 0xf1c27d, 0xe0ac69, 0xc68642, 0x9c6238};
constexpr std::array<Colour, 5> kHairs = {0x2b1b17, 0x5a3825, 0xa5552b, 0xd9a441, 0x55565c};
constexpr Colour kInk = 0x341b14;

struct Disc {
  double x, y, radius;
  Colour colour;
};

/// The picture is nothing but discs, bottom first.
std::vector<Disc> discsOf(std::string_view id) {
  const auto digest = digestOf(id);
  // Each trait reads its own four hex digits, so six traits need a digest of at least 24. For
  // example, "00ff" is 255, which picks entry 0 of five or 3 of six.
  const auto pick = [&](std::size_t trait, std::size_t choices) {
    return std::stoul(digest.substr(trait * 4, 4), nullptr, 16) % choices;
  };
  const Colour skin = kSkins[pick(0, kSkins.size())];
  const Colour hair = kHairs[pick(1, kHairs.size())];
  const double hairLength = pick(2, 2) == 0 ? 14 : 0;
  const double parting = pick(3, 2) == 0 ? 9 : -9;
  return {
      {50, 50, kSize, kBackdrops[pick(4, kBackdrops.size())]},
      {50, 42 + hairLength, 27, hair},
      {50, 114, 40, kShirts[pick(5, kShirts.size())]},
      {50, 73, 9, skin},
      {50, 41, 27, hair},
      {50, 49, 23, skin},
      {50, 55, 9.5, kInk},  // The smile is what the next disc leaves of this one.
      {50, 50.5, 11.5, skin},
      {41, 48, 2.6, kInk},
      {59, 48, 2.6, kInk},
      {50 + parting, 27, 11, hair},
      {50 - parting, 26, 8, hair},
  };
}

std::vector<std::uint8_t> paint(const std::vector<Disc>& discs) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      std::array<double, 3> rgb{};
      for (const Disc& disc : discs) {
        // Softens the rim over one pixel, measured from the pixel's centre: for radius 23, a
        // distance of 22.5 covers fully, 23 half and 23.5 not at all.
        const double cover =
            std::clamp(disc.radius + 0.5 - std::hypot(x + 0.5 - disc.x, y + 0.5 - disc.y), 0.0, 1.0);
        for (int channel = 0; cover > 0 && channel < 3; ++channel) {
          rgb[channel] = std::lerp(rgb[channel], disc.colour >> (16 - 8 * channel) & 0xff, cover);
        }
      }
      // The fractions are cut off here; blending keeps each channel within 0 to 255, so it fits a
      // byte.
      pixels.insert(pixels.end(), rgb.begin(), rgb.end());
    }
  }
  return pixels;
}

}  // namespace

std::string avatarPng(std::string_view id) {
  const auto pixels = paint(discsOf(id));
  png_image image{.version = PNG_IMAGE_VERSION, .width = kSize, .height = kSize, .format = PNG_FORMAT_RGB};
  // An upper bound for the buffer; writing replaces it with the true length, to which the string
  // is then cut.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  png.resize(size);
  return png;
}

}  // namespace quillori::server
