#pragma once

#include <span>
#include <string_view>

#include "engine/Geometry.hpp"

namespace quillori::engine {

enum class Platform { Android, Ios };
enum class Store { Google, Amazon, Apple };

struct Insets {
  float top = 0;
  float left = 0;
  float bottom = 0;
  float right = 0;
};

/// The phone or tablet that the window behaves as.
struct Device {
  /// As given to --device.
  std::string_view name;
  std::string_view model;
  Platform platform;
  Store store;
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
