/*
 * Checks how a screen gets its content area, once from a model name and pixel size through
 * contentArea and once from a command-line name through findDevice. Both tests walk a table, so
 * another device is another row.
 */
#include <gtest/gtest.h>

#include "engine/Device.hpp"

namespace quillori::engine {
namespace {

TEST(DeviceTest, TheContentAreaFollowsTheModelThenTheScreensShape) {
  // The phones go by height over width: 1920 / 1080 is about 1.78, above 1.72, and gives 570,
  // while 1280 / 800 is 1.6 and gives 512.
  const struct {
    const char* model;
    Size pixels;
    Size content;
  } cases[] = {
      {"iPad", {768, 1024}, {360, 480}},
      {"iPad Pro", {2048, 2732}, {360, 480}},
      {"iPod touch", {640, 1136}, {320, 568}},
      {"iPhone", {640, 960}, {320, 480}},
      {"iPhone", {1125, 2436}, {320, 568}},
      {"Android phone", {1080, 1920}, {320, 570}},
      {"Android phone", {800, 1280}, {320, 512}},
      // 1.72 itself is not above it.
      {"Android phone", {1000, 1720}, {320, 512}},
  };
  for (const auto& device : cases) {
    EXPECT_EQ(contentArea(device.model, device.pixels), device.content)
        << device.model << " of " << device.pixels.width << " by " << device.pixels.height;
  }
}

TEST(DeviceTest, EachChoiceOfTheCommandLineLaysOutInItsOwnArea) {
  const std::pair<const char*, Size> cases[] = {
      {"android", {320, 570}}, {"android-short", {320, 512}},  {"amazon", {320, 512}},
      {"iphone", {320, 568}},  {"iphone-notched", {320, 568}}, {"ipad", {360, 480}},
  };
  for (const auto& [name, content] : cases) {
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(findDevice(name), nullptr) << name;
    EXPECT_EQ(findDevice(name)->content, content) << name;
  }
  EXPECT_EQ(findDevice("iphone-notched")->screen, (Size{320, 693}));
  EXPECT_EQ(findDevice("nokia"), nullptr);
}

}  // namespace
}  // namespace quillori::engine
