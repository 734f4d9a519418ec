/*
 * Holds a table of the devices that the window can behave as, built at compile time, and finds
 * them by exact name. Callers get views and pointers into the table itself, which stay valid for
 * the whole run.
 */
#include "engine/Device.hpp"

#include <algorithm>
#include <array>

namespace quillori::engine {
namespace {

/// A device of the given model and screen, which shows just its content area, or more above and below it.
constexpr Device device(std::string_view name, std::string_view model, Platform platform, AppStore appStore,
                        Size pixels, float screenHeight = 0, Insets safeArea = {}) {
  // For 800 by 1280 the ratio is 1.6, below 1.72, which gives 320 by 512. The notched iPhone gets
  // 320 by 568 with a screen 693 high, so 62.5 more shows above and below.
  const Size content = contentArea(model, pixels);
  return {name,
          model,
          platform,
          appStore,
          pixels,
          content,
          {content.width, std::max(screenHeight, content.height)},
          safeArea};
}

constexpr std::array kDevices{
    device("android", "Android phone", Platform::Android, AppStore::Google, {1080, 1920}),
    device("android-short", "Android phone", Platform::Android, AppStore::Google, {800, 1280}),
    device("amazon", "Android tablet", Platform::Android, AppStore::Amazon, {800, 1280}),
    device("iphone", "iPhone", Platform::Ios, AppStore::Apple, {640, 1136}),
    device("iphone-notched", "iPhone", Platform::Ios, AppStore::Apple, {1125, 2436}, 693, {37.5, 0, 29, 0}),
    device("ipad", "iPad", Platform::Ios, AppStore::Apple, {1536, 2048}),
};

}  // namespace

std::span<const Device> devices() {
  return kDevices;
}

const Device* findDevice(std::string_view name) {
  const auto found = std::ranges::find(kDevices, name, &Device::name);
  return found == kDevices.end() ? nullptr : &*found;
}

}  // namespace quillori::engine
