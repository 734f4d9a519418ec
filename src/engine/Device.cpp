#include "engine/Device.hpp"

#include <array>

namespace quillori::engine {
namespace {

constexpr std::array kDevices{
    Device{"android", "Android phone", Platform::Android, Store::Google, {320, 570}, {320, 570}},
    Device{"android-short", "Android phone", Platform::Android, Store::Google, {320, 512}, {320, 512}},
    Device{"amazon", "Android tablet", Platform::Android, Store::Amazon, {320, 512}, {320, 512}},
    Device{"iphone", "iPhone", Platform::Ios, Store::Apple, {320, 568}, {320, 568}},
    Device{"iphone-notched", "iPhone", Platform::Ios, Store::Apple, {320, 568}, {320, 693}, {37.5, 0, 29, 0}},
    Device{"ipad", "iPad", Platform::Ios, Store::Apple, {360, 480}, {360, 480}},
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
