/*
 * Writes small PNG and JPEG files with the image libraries themselves, loads them as bitmaps and
 * compares the pixels. The pictures have a left and a right half of one colour each, so the
 * expected result can be built directly for a given size. Each file is loaded at a size that a
 * callback asks for, and the callback records the size it was told. The last test damages files
 * after writing them, or writes them too large, and expects no bitmap from either way of loading.
 */
#include <cstdio>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <jpeglib.h>
#include <png.h>

#include "engine/draw/Bitmap.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::engine {
namespace {

namespace fs = std::filesystem;

/// The pictures below are of two halves, left and right.
constexpr int kWidth = 8;
// Both sides are even, so a picture of half the size, 4 by 2, still has its colours meet between
// two pixels.
constexpr int kHeight = 4;

/// A PNG of one kind, as its file stores a pixel of each half.
struct PngKind {
  const char* name;
  int colourType;
  int bitDepth;
  bool interlaced;
  // One pixel as the rows hand it to the library: a byte for each channel, two for each at sixteen
  // bits, or a single byte for a palette index or a grey below 8 bits.
  std::vector<std::uint8_t> left, right;
  /// As the picture is loaded: premultiplied.
  Pixel shownLeft, shownRight;
  std::vector<png_color> palette = {};
  // The opacity of the palette entry at the same index. Left empty, no transparency is written.
  std::vector<std::uint8_t> opacity = {};
};

void writePng(const fs::path& path, const PngKind& kind, int width = kWidth, int height = kHeight) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // An assertion in a helper returns from the helper alone; the calling test goes on.
  ASSERT_TRUE(file);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette and opacity have to be set before png_write_info, which writes them out ahead of the
  // pixels.
  if (!kind.palette.empty())
    png_set_PLTE(png, info, kind.palette.data(), static_cast<int>(kind.palette.size()));
  if (!kind.opacity.empty()) {
    png_set_tRNS(png, info, kind.opacity.data(), static_cast<int>(kind.opacity.size()), nullptr);
  }
  png_write_info(png, info);
  // Below 8 bits, one byte a pixel is packed by the library.
  png_set_packing(png);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x) {
    const auto& pixel = x < width / 2 ? kind.left : kind.right;
    row.insert(row.end(), pixel.begin(), pixel.end());
  }
  // The rows are identical, so each pointer refers to the same one. The picture is handed over
  // whole because interlacing passes over it several times.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height), row.data());
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  // The library writes through the file handle, so it is released before the handle is closed.
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

/// A JPEG of two halves, given as they are stored: red, green and blue; grey; or inverted inks.
void writeJpeg(const fs::path& path, J_COLOR_SPACE space, const std::vector<std::uint8_t>& left,
               const std::vector<std::uint8_t>& right, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(file);
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  // The error handler has to be in place before the compressor is created, as creation can already
  // report an error.
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = width;
  jpeg.image_height = height;
  // The number of bytes in a pixel gives the number of components: 3 for colour, 1 for grey, 4 for
  // inks.
  jpeg.input_components = static_cast<int>(left.size());
  jpeg.in_color_space = space;
  // The defaults depend on the input colour space, so they are set after it, and the quality after
  // them, since the defaults would overwrite it.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 100, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x) {
    const auto& pixel = x < width / 2 ? left : right;
    row.insert(row.end(), pixel.begin(), pixel.end());
  }
  // The one row is written again for each line of the picture.
  JSAMPROW rows[] = {row.data()};
  for (int y = 0; y < height; ++y) {
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::fclose(file);
}

// Builds the bitmap a load should give. The middle is split by the same width / 2 as in the
// writers, so the edge falls on the same column.
Bitmap halves(int width, int height, Pixel left, Pixel right) {
  Bitmap bitmap = Bitmap::blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.at(x, y) = x < width / 2 ? left : right;
    }
  }
  return bitmap;
}

/// Asks for a size, and counts what it was told.
struct Asking {
  std::pair<int, int> size;
  std::vector<std::pair<int, int>> told;

  // The callback keeps a pointer to this object, which therefore has to outlive the load it is
  // passed to. The answer is the same whatever size it is told.
  Bitmap::Fit fit() {
    return [this](int width, int height) {
      told.emplace_back(width, height);
      return size;
    };
  }
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete for the next reader.
  std::ofstream(file, std::ios::binary) << bytes;
}

class Pictures : public testing::Test {
 protected:
  test::TemporaryDirectory folder;
};

TEST_F(Pictures, EveryKindOfPngIsReadPremultipliedAtItsSizeOrShrunkToTheFit) {
  // Colours are multiplied by their opacity: blue 200 at 128 of 255 becomes 200 * 128 / 255, about
  // 100.
  const Pixel red{200, 40, 0, 255};
  const Pixel blue{0, 0, 200, 255};
  // Blue at half opacity.
  const Pixel glass{0, 0, 100, 128};
  // The grey rows work the same way: 200 at opacity 64 gives 200 * 64 / 255, about 50. A two-bit
  // grey has the levels 0 to 3, so level 1 spreads to 255 / 3 = 85 and level 3 to 255.
  const PngKind kinds[] = {
      {"rgba", PNG_COLOR_TYPE_RGBA, 8, false, {200, 40, 0, 255}, {0, 0, 200, 128}, red, glass},
      {"rgb", PNG_COLOR_TYPE_RGB, 8, false, {200, 40, 0}, {0, 0, 200}, red, blue},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false, {60}, {200}, {60, 60, 60, 255}, {200, 200, 200, 255}},
      {"grey with alpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       false,
       {60, 255},
       {200, 64},
       {60, 60, 60, 255},
       {50, 50, 50, 64}},
      {"two-bit grey", PNG_COLOR_TYPE_GRAY, 2, false, {1}, {3}, {85, 85, 85, 255}, {255, 255, 255, 255}},
      {"palette",
       PNG_COLOR_TYPE_PALETTE,
       4,
       false,
       {0},
       {1},
       red,
       glass,
       {{200, 40, 0}, {0, 0, 200}},
       {255, 128}},
      {"sixteen-bit",
       PNG_COLOR_TYPE_RGBA,
       16,
       false,
       {200, 200, 40, 40, 0, 0, 255, 255},
       {0, 0, 0, 0, 200, 200, 128, 128},
       red,
       glass},
      {"interlaced", PNG_COLOR_TYPE_RGBA, 8, true, {200, 40, 0, 255}, {0, 0, 200, 128}, red, glass},
  };
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const fs::path file = folder.path() / "picture.png";
    writePng(file, kind);
    const auto whole = Bitmap::load(file);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, kWidth);
    EXPECT_EQ(whole->height, kHeight);
    // Compared exactly, as PNG loses nothing.
    EXPECT_EQ(whole->pixels, halves(kWidth, kHeight, kind.shownLeft, kind.shownRight).pixels);

    // Each pixel of the half-sized picture covers pixels of one half alone.
    Asking half{{kWidth / 2, kHeight / 2}};
    const auto shrunk = Bitmap::load(file, half.fit());
    ASSERT_TRUE(shrunk);
    // The callback is asked once, with the size stored in the file.
    EXPECT_THAT(half.told, testing::ElementsAre(std::pair{kWidth, kHeight}));
    EXPECT_EQ(shrunk->width, kWidth / 2);
    EXPECT_EQ(shrunk->height, kHeight / 2);
    EXPECT_EQ(shrunk->pixels, halves(kWidth / 2, kHeight / 2, kind.shownLeft, kind.shownRight).pixels);

    // Asks for twice the width. A picture is shrunk but not enlarged, so it stays 8 wide.
    Asking larger{{2 * kWidth, kHeight}};
    EXPECT_EQ(Bitmap::load(file, larger.fit())->width, kWidth);
  }
}

TEST_F(Pictures, JpegsOfEveryColourSpaceAreReadAtTheSizeTheFitAsks) {
  struct Kind {
    const char* name;
    J_COLOR_SPACE space;
    std::vector<std::uint8_t> left, right;
    Pixel shownLeft, shownRight;
  };
  // Inks are stored inverted: the red is the inks' complement at full light, the blue at 200 of 255 of it.
  const Kind kinds[] = {
      {"colour", JCS_RGB, {200, 40, 0}, {0, 0, 200}, {200, 40, 0, 255}, {0, 0, 200, 255}},
      {"grey", JCS_GRAYSCALE, {60}, {200}, {60, 60, 60, 255}, {200, 200, 200, 255}},
      {"inks", JCS_CMYK, {200, 40, 0, 255}, {0, 0, 255, 200}, {200, 40, 0, 255}, {0, 0, 200, 255}},
  };
  constexpr int kJpegWidth = 64;
  constexpr int kJpegHeight = 32;
  // The file's size; an eighth-step scale of it; a size between two of those; and one above five eighths,
  // which is decoded at the file's size and shrunk.
  const std::pair<int, int> sizes[] = {{kJpegWidth, kJpegHeight}, {16, 8}, {20, 10}, {48, 24}};
  // Against the width of 64, the sizes are the whole, 16 as two eighths, 20 as two and a half
  // eighths, and 48 as six eighths.
  for (const Kind& kind : kinds) {
    const fs::path file = folder.path() / "picture.jpg";
    writeJpeg(file, kind.space, kind.left, kind.right, kJpegWidth, kJpegHeight);
    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(testing::Message() << kind.name << " at " << width << "x" << height);
      Asking asking{{width, height}};
      const auto bitmap = Bitmap::load(file, asking.fit());
      ASSERT_TRUE(bitmap);
      EXPECT_THAT(asking.told, testing::ElementsAre(std::pair{kJpegWidth, kJpegHeight}));
      EXPECT_EQ(bitmap->width, width);
      EXPECT_EQ(bitmap->height, height);
      // Away from the edge between the halves, which compression blurs.
      const auto near = [](Pixel seen, Pixel expected) {
        // Compression shifts colours slightly, so each may be off by 3. Opacity has to match
        // exactly, because a JPEG stores none.
        return std::abs(seen.r - expected.r) <= 3 && std::abs(seen.g - expected.g) <= 3 &&
               std::abs(seen.b - expected.b) <= 3 && seen.a == expected.a;
      };
      for (int y = 0; y < height; ++y) {
        // Samples an eighth of the width in from either side: columns 8 and 55 of 64, or 2 and 17
        // of 20, where the halves meet at 32 and 10.
        EXPECT_TRUE(near(bitmap->at(width / 8, y), kind.shownLeft)) << y;
        EXPECT_TRUE(near(bitmap->at(width - 1 - width / 8, y), kind.shownRight)) << y;
      }
    }
  }
}

TEST_F(Pictures, ABrokenOrAbsurdlyLargeFileIsNoPicture) {
  // The expected pixels stay empty, since none of these files should load.
  const PngKind rgb{"rgb", PNG_COLOR_TYPE_RGB, 8, false, {200, 40, 0}, {0, 0, 200}, {}, {}};
  const fs::path png = folder.path() / "picture.png";
  const fs::path jpeg = folder.path() / "picture.jpg";
  // Cut halfway through its pixels, after what describes them.
  const auto truncated = [](const fs::path& file, const std::string& pixelsStart) {
    const std::string bytes = bytesOf(file);
    const std::size_t start = bytes.find(pixelsStart);
    // Keeps everything up to the marker and half of what follows. With the marker at 200 in a file
    // of 1000 bytes, 200 + 400 = 600 remain.
    writeBytes(file, bytes.substr(0, start + (bytes.size() - start) / 2));
  };
  const auto spoilt = [](const fs::path& file, const std::string& after, char value) {
    std::string bytes = bytesOf(file);
    // Replaces the single byte behind the marker and leaves the file's length as it was.
    bytes[bytes.find(after) + after.size()] = value;
    writeBytes(file, bytes);
  };
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"truncated png",
       [&] {
         writePng(png, rgb, 64, 64);
         truncated(png, "IDAT");
       }},
      {"png whose pixels fail their check",
       [&] {
         writePng(png, rgb, 64, 64);
         spoilt(png, "IDAT", '\x55');
       }},
      {"png too wide", [&] { writePng(png, rgb, 9000, 1); }},
      {"truncated jpeg",
       [&] {
         writeJpeg(jpeg, JCS_RGB, {200, 40, 0}, {0, 0, 200}, 64, 64);
         truncated(jpeg, "\xFF\xDA");
       }},
      // The precision of the samples, which is 8, just after the frame's marker and length.
      {"jpeg of no known precision",
       [&] {
         writeJpeg(jpeg, JCS_RGB, {200, 40, 0}, {0, 0, 200}, 64, 64);
         // The length is given because the marker contains a zero byte, at which a plain literal
         // would end.
         spoilt(jpeg, std::string("\xFF\xC0\x00\x11", 4), 7);
       }},
      {"jpeg too tall", [&] { writeJpeg(jpeg, JCS_GRAYSCALE, {60}, {200}, 8, 9000); }},
  };
  for (const auto& [name, write] : cases) {
    SCOPED_TRACE(name);
    // Both files are removed first, so that the one found after write() is the one this case made.
    fs::remove(png);
    fs::remove(jpeg);
    write();
    const fs::path file = fs::exists(png) ? png : jpeg;
    Asking asking{{4, 4}};
    EXPECT_EQ(Bitmap::load(file), std::nullopt);
    // Loading with a callback is tried as well, so that a damaged file is refused when it would be
    // shrunk too.
    EXPECT_EQ(Bitmap::load(file, asking.fit()), std::nullopt);
  }
}

}  // namespace
}  // namespace quillori::engine
