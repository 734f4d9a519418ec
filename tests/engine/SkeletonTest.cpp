/*
 * Writes small skeleton files with blank pictures into the temporary folder, loads them and checks
 * where the pictures stand after exact steps of time. Broken variants of the same JSON must fail
 * with a message that names the file and the field. The last test loads each skeleton among the
 * built resources instead.
 */
#include <gmock/gmock.h>

#include "engine/Skeleton.hpp"
#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using namespace testing;

// The arm sits 20 right of the body and stretches its slots twofold along x, so the hand starts at
// 100 + 20 + 15 * 2 = 150. Values of the y track add to the body's own 100.
constexpr std::string_view kWaving = R"({
  "duration": 2,
  "bones": [{"name": "body", "x": 100, "y": 100}, {"name": "arm", "parent": "body", "x": 20, "scaleX": 2}],
  "slots": [
    {"name": "hand", "bone": "arm", "attachment": "hand", "x": 15, "width": 4, "height": 4},
    {"name": "belly", "bone": "body", "attachment": "belly", "width": 40, "height": 40},
    {"name": "ring", "bone": "arm", "attachment": "ring", "x": 10, "width": 4, "height": 4, "alpha": 0}],
  "tracks": [
    {"bone": "arm", "property": "rotation", "keys": [[0, 0], [1, 90]], "easing": "linear"},
    {"bone": "body", "property": "y", "keys": [[0, 10], [2, 30]]},
    {"slot": "ring", "property": "alpha", "keys": [[0, 0], [1, 1]], "easing": "step"}]})";

class SkeletonTest : public Test {
 protected:
  Skeleton load(std::string_view json) {
    for (const char* picture : {"hand.png", "belly.png", "ring.png"}) {
      Bitmap::blank(2, 2).save(folder / picture);
    }
    replaceFile(folder / "waving.json", json);
    return Skeleton::create(driver.engine().stage(), (folder / "waving.json").string(),
                            folder.string() + "/");
  }

  // The tolerance absorbs the rounding of floats in the rotation.
  auto isAt(float x, float y) { return FieldsAre(FloatNear(x, 0.01), FloatNear(y, 0.01)); }
  Point centreOf(std::string_view picture) { return driver.find(picture).bounds().centre(); }

  test::Driver driver;
  std::filesystem::path folder = driver.engine().areas().temporary;
};

TEST_F(SkeletonTest, MovesPicturesWithTheirBonesAndLoops) {
  const Skeleton skeleton = load(kWaving);
  EXPECT_EQ(skeleton.duration(), 2s);
  // No step has been taken, so the y track does not count yet: 100, not 110.
  EXPECT_THAT(centreOf("hand.png"), isAt(150, 100));

  // With step easing the ring keeps its alpha of 0 until the key at one second is reached.
  skeleton.step(999ms);
  EXPECT_FALSE(driver.sees("ring.png"));
  skeleton.step(1ms);
  // At one second the body is at 100 + 20 = 120, halfway between its keys, and the arm points
  // down. The hand's 15 * 2 = 30 now count along y: 120 + 30 = 150.
  EXPECT_THAT(centreOf("hand.png"), isAt(120, 150));
  EXPECT_THAT(centreOf("ring.png"), isAt(120, 140));
  // Pictures are drawn in the order of the slots, so the hand comes before the belly although its
  // bone is the belly's child.
  EXPECT_THAT(driver.pictures(),
              ElementsAre(EndsWith("hand.png"), EndsWith("belly.png"), EndsWith("ring.png")));

  // 1 + 3 = 4 seconds are two full loops, which is time 0 again, now with the y track's first
  // value of 10.
  skeleton.step(3s);
  EXPECT_THAT(centreOf("hand.png"), isAt(150, 110));
}

TEST_F(SkeletonTest, NamesTheFileAndTheFieldThatIsWrong) {
  // Each entry holds the text to find, what replaces its first occurrence, and what the message
  // must name. The second makes the arm its own parent, the sixth lets the key times run
  // backwards.
  const std::array<std::string_view, 3> faults[] = {
      {R"("duration": 2)", R"("duration": 0)", "duration"},
      {R"("parent": "body")", R"("parent": "arm")", "bones[1].parent"},
      {R"("width": 40, )", "", "slots[1].width"},
      {R"("x": 15)", R"("x": "far")", "slots[0].x"},
      {R"("property": "y")", R"("property": "alpha")", "tracks[1].property"},
      {"[[0, 0], [1, 90]]", "[[1, 0], [0, 90]]", "tracks[0].keys"},
      {"[[0, 0], [1, 90]]", "[[0]]", "tracks[0].keys"},
      {"step", "jump", "tracks[2].easing"},
      {"{", "", "JSON"},
  };
  for (const auto& [right, wrong, field] : faults) {
    std::string json(kWaving);
    json.replace(json.find(right), right.size(), wrong);
    EXPECT_THAT([&] { load(json); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("waving.json"), HasSubstr(field))));
  }
}

TEST_F(SkeletonTest, EveryBuiltSkeletonLoadsWithAllItsPictures) {
  const std::filesystem::path resources = driver.engine().areas().resources;
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources / "images")) {
    if (entry.path().extension() != ".json") continue;
    const auto file = entry.path().lexically_relative(resources);
    Skeleton::create(driver.engine().stage(), file.string(), file.parent_path().string() + "/").step(100ms);
    ++count;
  }
  // Without this the test would pass on a folder that holds no skeletons at all.
  EXPECT_GT(count, 0);
  EXPECT_THAT(driver.takeErrors(), IsEmpty());
}

}  // namespace
}  // namespace quillori::engine
