// What reading a picture a row at a time, at the size it is shown, costs against decoding it whole and then
// shrinking it.

#include <algorithm>

#include <SDL_image.h>
#include <fmt/core.h>

#include "BareLoop.hpp"
#include "engine/draw/Bitmap.hpp"
#include "engine/draw/Sdl.hpp"
#include "support/Driver.hpp"

using namespace quillori;

namespace {

constexpr double kMostRatio = 1.1;
/// As the game's pictures are made: three pixels a content unit.
constexpr float kFileScale = 3;
constexpr const char* kPictures[] = {"images/1maintitlescreen/bg_global.jpg",
                                     "images/1maintitlescreen/obj_rotato.png"};

/// At a window's pixels a unit, what a picture that fills its content size is shrunk to.
engine::Bitmap::Fit shownAt(float pixelsPerUnit) {
  return [pixelsPerUnit](int width, int height) {
    const float scale = std::min(1.f, pixelsPerUnit / kFileScale);
    return std::pair{static_cast<int>(static_cast<float>(width) * scale),
                     static_cast<int>(static_cast<float>(height) * scale)};
  };
}

}  // namespace

int main() {
  test::Driver driver;
  const std::filesystem::path& resources = driver.engine().areas().resources;
  double worst = 0;
  for (const char* name : kPictures) {
    const std::string file = resources / name;
    // The window of the drawing benchmarks, and one of twice its size.
    for (const float pixelsPerUnit : {2.f, 4.f}) {
      const engine::Bitmap::Fit fit = shownAt(pixelsPerUnit);
      const auto times = bench::medianFrameTimes({
          [&] { engine::Bitmap::from(engine::SdlPtr<SDL_Surface>(IMG_Load(file.c_str())).get(), fit); },
          [&] { engine::Bitmap::load(file, fit); },
      });
      const auto shown = engine::Bitmap::load(file, fit);
      const double ratio = times[1] / times[0];
      worst = std::max(worst, ratio);
      fmt::print(
          "{} at {}x{}: decoded whole and shrunk {:.2f} ms, read a row at a time {:.2f} ms, ratio {:.2f}\n",
          name, shown ? shown->width : 0, shown ? shown->height : 0, times[0], times[1], ratio);
    }
  }
  fmt::print("Worst ratio {:.2f} (at most {})\n", worst, kMostRatio);
  return worst <= kMostRatio ? 0 : 1;
}
