/*
 * Builds pictures from a catalogue and drawings in a scratch folder, then reads the results back
 * from disk. The fixture writes the palette and the drawings, make puts the catalogue entries
 * beside them and runs makePictures, and pixel samples what came out. Calls of make within a test
 * share the folders, so a later one meets the files of an earlier one.
 */
#include <array>
#include <fstream>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "pictures/Bitmap.hpp"
#include "pictures/ContactSheet.hpp"
#include "pictures/Resources.hpp"

namespace quillori::tools {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Pixel = std::array<int, 4>;

class Pictures : public testing::Test {
 protected:
  Pictures() {
    write("palette.toml", "red = '#C80000'\nblue = '#0000C8'");
    // The symbol fill takes its colour through a gradient whose stop names the parameter; loop
    // draws itself, for the test of refusals. stripes paints red at i = 0 and blue at i = 1, and
    // leaves the third place empty, as 2 > 2 fails.
    write("kit.svg", R"svg(<svg>
      <defs><linearGradient id="paint"><stop stop-color="{colour}"/></linearGradient></defs>
      <symbol id="fill"><params colour="red"/><rect width="{w}" height="{h}" fill="url(#paint)"/></symbol>
      <symbol id="loop"><params colour="red"/><draw href="kit#loop"/></symbol>
    </svg>)svg");
    write("stripes.svg", R"(<svg viewBox="0 0 3 1"><repeat count="3"><let shade="{if(i, blue, red)}"/>
      <if test="{2 > i}"><draw href="kit#fill" x="{i}" w="1" colour="{shade}"/></if></repeat></svg>)");
  }
  ~Pictures() override { remove_all(root_); }

  void write(const fs::path& file, std::string_view text) {
    create_directories((folders_.art / file).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is written out before
    // makePictures reads it.
    std::ofstream(folders_.art / file) << text;
  }

  PictureReport make(const std::string& entries) {
    write("catalogue/area.toml", "[area]\n" + entries);
    return makePictures(folders_);
  }

  // Reads the top row, with x in catalogue units: size 30 gives 90 pixels, a scale of 3, so x = 5
  // is pixel 15 and its four bytes start at 60.
  Pixel pixel(const char* name, int x) const {
    const Bitmap bitmap = Bitmap::load(area_ / name);
    const std::uint8_t* at = &bitmap.pixels.at(4 * x * kPictureScale);
    return {at[0], at[1], at[2], at[3]};
  }

  // The process number keeps runs at the same time apart. These three members build on one
  // another, so their order counts.
  const fs::path root_ = fs::temp_directory_path() / fmt::format("quillori-pictures-{}", getpid());
  const PictureFolders folders_{.art = root_ / "art", .resources = root_ / "out", .ledger = root_ / "ledger"};
  const fs::path area_ = folders_.resources / "images/area";
};

TEST_F(Pictures, AreComposedOfDrawingsInEveryVariant) {
  const PictureReport report = make(R"(
    "button*.png" = { draw = "stripes", size = [30, 10] }
    "grey.png" = { draw = "kit#fill", size = [30, 10], grey = true, with = [{ draw = "kit#fill", x = 15, colour = "blue" }] }
    "photo.jpg" = { draw = "kit#fill", size = [30, 10] })");
  ASSERT_THAT(report.errors, ElementsAre());

  EXPECT_EQ(pixel("button1.png", 5), (Pixel{200, 0, 0, 255}));
  EXPECT_EQ(pixel("button1.png", 15), (Pixel{0, 0, 200, 255}));
  EXPECT_EQ(pixel("button1.png", 25)[3], 0);
  EXPECT_EQ(pixel("button2.png", 5), (Pixel{168, 0, 0, 255}));
  // Greying weighs the channels: red at 200 gives 60, blue at 200 gives 22.
  EXPECT_EQ(pixel("grey.png", 5), (Pixel{60, 60, 60, 255}));
  EXPECT_EQ(pixel("grey.png", 25), (Pixel{22, 22, 22, 255}));
  EXPECT_NEAR(pixel("photo.jpg", 5)[0], 200, 3);
  EXPECT_EQ(Bitmap::load(area_ / "photo.jpg").width, 90);
  EXPECT_EQ(writeContactSheets(area_, root_), 1);
}

TEST_F(Pictures, AreDrawnAgainOnlyWhenChangedOrMissing) {
  const std::string both = R"("a.png" = { draw = "kit#fill", size = [4, 4] }
                              "b.png" = { draw = "kit#fill", size = [4, 4], colour = "blue" })";
  EXPECT_EQ(make(both).drawn, 2);
  EXPECT_EQ(make(both).drawn, 0);
  write("palette.toml", "red = '#FF0000'\nblue = '#0000C8'");
  // Red has changed, and b.png is given blue, so a.png alone is drawn.
  EXPECT_EQ(make(both).drawn, 1);
  remove(area_ / "b.png");
  EXPECT_EQ(make(both).drawn, 1);
  make("");
  EXPECT_TRUE(fs::is_empty(area_));
}

TEST_F(Pictures, ThatCannotBeMadeAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(draw = "absent", size = [4, 4])", "no such drawing"},
      {R"(draw = "kit#fill", size = [4, 4], color = "red")", "no parameter \"color\""},
      {R"(draw = "kit#loop", size = [4, 4])", "includes itself"},
      {R"(draw = "kit#fill")", "size must be"},
      {R"(size = [4, 4])", "draw is missing"},
  };
  for (const auto& [entry, reason] : cases) {
    // A fault may come back in the report or as an exception; both end in one list.
    std::vector<std::string> errors;
    try {
      errors = make(fmt::format("'bad.png' = {{ {} }}", entry)).errors;
    } catch (const std::runtime_error& error) {
      errors = {error.what()};
    }
    EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr("area/bad.png"), HasSubstr(reason))));
  }
}

}  // namespace
}  // namespace quillori::tools
