#include "engine/window/Desktop.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/draw/Canvas.hpp"

namespace quillori::engine {
namespace {

constexpr float kShareOfDisplay = 0.88;
// At one pixel a unit the smallest texts, card corners and counters of 9 to 12 units, still read; smaller,
// they blur into a smudge.
constexpr float kSmallestScale = 1;
constexpr int kUsualRefreshRate = 60;
constexpr const char* kSoftwareDrawingThreads = "1";

/// SDL falls back on a driver without a display, whose window nobody would ever see or close.
void requireDisplay() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    throw std::runtime_error("Cannot open a window: there is no display");
  }
}

/// Window managers show an icon at most this large, and SDL keeps a copy of it for as long as the window
/// lives.
constexpr int kLargestIcon = 256;

SdlPtr<SDL_Surface> windowIcon(const std::filesystem::path& file) {
  SdlPtr<SDL_Surface> icon(IMG_Load(file.c_str()));
  if (!icon || std::max(icon->w, icon->h) <= kLargestIcon || icon->format->BytesPerPixel != 4) return icon;
  const float scale = static_cast<float>(kLargestIcon) / static_cast<float>(std::max(icon->w, icon->h));
  SdlPtr<SDL_Surface> smaller(SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, static_cast<int>(std::lround(static_cast<float>(icon->w) * scale))),
      std::max(1, static_cast<int>(std::lround(static_cast<float>(icon->h) * scale))), 32,
      icon->format->format));
  if (!smaller || SDL_SoftStretchLinear(icon.get(), nullptr, smaller.get(), nullptr) != 0) return icon;
  return smaller;
}

int scaled(float length, float scale) {
  return static_cast<int>(std::lround(length * scale));
}

}  // namespace

SdlPtr<SDL_Window> openWindow(const WindowOptions& options) {
  requireDisplay();
  // Where no graphics card draws, Mesa's software renderer shares each picture among as many threads as
  // there are cores. For a window of a phone's size, handing the parts around costs more than drawing them:
  // one thread of its own draws a moving screen in two thirds of the processor time that fifteen take, and
  // still beside the game's. A choice of the user's own stands.
  setenv("LP_NUM_THREADS", kSoftwareDrawingThreads, 0);
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_EnableScreenSaver();

  Canvas::prepareWindows();
  const Size screen = options.device.screen;
  SDL_Rect display{};
  const bool measured = SDL_GetDisplayUsableBounds(0, &display) == 0;
  const float scale =
      measured ? kShareOfDisplay * std::min(display.w / screen.width, display.h / screen.height) : 1;
  SdlPtr<SDL_Window> window(SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scaled(screen.width, scale),
      scaled(screen.height, scale), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) throwSdlError("Cannot open a window");

  // A display too small for that keeps the window at the size it opened with.
  const float smallest = std::min(kSmallestScale, scale);
  SDL_SetWindowMinimumSize(window.get(), scaled(screen.width, smallest), scaled(screen.height, smallest));
  if (!options.icon.empty()) {
    const SdlPtr<SDL_Surface> icon = windowIcon(options.areas.resources / options.icon);
    if (icon) SDL_SetWindowIcon(window.get(), icon.get());
  }
  return window;
}

Duration refreshInterval(SDL_Window* window) {
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
  return Duration(1s) / (mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate);
}

std::string localeLanguage() {
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
  if (!locales || !locales->language) return "";
  std::string tag = locales->language;
  if (locales->country) tag += std::string("-") + locales->country;
  std::ranges::transform(tag, tag.begin(), [](unsigned char sign) { return std::tolower(sign); });
  return tag;
}

std::string localeCountry() {
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
  for (const SDL_Locale* locale = locales.get(); locale && locale->language; ++locale) {
    if (locale->country && std::string_view(locale->country).size() == 2) return locale->country;
  }
  return "";
}

}  // namespace quillori::engine
