#pragma once

#include <span>
#include <string_view>

#include "engine/Geometry.hpp"

namespace quillori::engine {

enum class Platform { Android, Ios };
enum class AppStore { Google, Amazon, Apple };

struct Insets {
  float top = 0;
  float left = 0;
  float bottom = 0;
  float right = 0;
};

/// The area that an application lays itself out in on a device, chosen by its model's name and the size of
/// its screen in pixels, upright. Tablets and phones of the same make share one shape, whatever their
/// sharpness.
constexpr Size contentArea(std::string_view model, Size pixels) {
  if (model.starts_with("iPad")) return {360, 480};
  if (model.starts_with("iP")) return pixels.height > 960 ? Size{320, 568} : Size{320, 480};
  return pixels.height / pixels.width > 1.72f ? Size{320, 570} : Size{320, 512};
}

/// The phone or tablet that the window behaves as.
struct Device {
  /// As given to --device.
  std::string_view name;
  std::string_view model;
  Platform platform;
  AppStore appStore;
  /// The real device's screen, upright.
  Size pixels;
  /// The area that coordinates refer to, with 0, 0 at its top left corner.
  Size content;
  /// All that the screen shows. It is centred on the content area, and taller on a notched phone.
  Size screen;
  /// The parts of the screen's edges that a notch or a home bar covers.
  Insets safeArea;

  /// The screen in content coordinates.
  constexpr Box screenBox() const { return Box::around({content.width / 2, content.height / 2}, screen); }
};

/// The first is the default.
std::span<const Device> devices();
/// Null for an unknown name.
const Device* findDevice(std::string_view name);

}  // namespace quillori::engine
