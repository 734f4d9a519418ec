/*
 * Compares the layout records with the image files installed beside the test program. Most tests
 * hand one group of records to a shared function object, whose overloads break tuples, lists and
 * compound records down until single pictures remain. Only there is a file's pixel size read and
 * its proportions compared with the record. The last test looks for animation files by name,
 * without reading them.
 */
#include <filesystem>
#include <tuple>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "data/Achievements.hpp"
#include "data/layout/AccountMenu.hpp"
#include "data/layout/Achievements.hpp"
#include "data/layout/BackgroundSelect.hpp"
#include "data/layout/CreateGame.hpp"
#include "data/layout/Credits.hpp"
#include "data/layout/Default.hpp"
#include "data/layout/EarnCoin.hpp"
#include "data/layout/Ending.hpp"
#include "data/layout/FriendList.hpp"
#include "data/layout/HeaderBar.hpp"
#include "data/layout/Language.hpp"
#include "data/layout/Lobby.hpp"
#include "data/layout/MatchChat.hpp"
#include "data/layout/MatchIntro.hpp"
#include "data/layout/Overlays.hpp"
#include "data/layout/SearchFriend.hpp"
#include "data/layout/SettingsMenu.hpp"
#include "data/layout/SinglePlayer.hpp"
#include "data/layout/Statistics.hpp"
#include "data/layout/Store.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/TablePanels.hpp"
#include "data/layout/Tutorial.hpp"

namespace quillori::data {
namespace {

std::filesystem::path resource(std::string_view path) {
  // Starts from the running program's own location, with links resolved, so the directory the test
  // is started from does not matter.
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "../share/quillori" / path;
}

/// Expects every picture that a record names to have been built, in the record's proportions.
struct ExpectDrawn {
  void operator()(const Picture& picture) const {
    // A record may name no picture; there is then nothing to look up.
    if (picture.IMG.empty()) return;
    int width = 0;
    int height = 0;
    // A failure leaves this one call, before sizes that were not read are used below, while the
    // remaining records are still checked.
    ASSERT_TRUE(gdk_pixbuf_get_file_info(resource(picture.IMG).c_str(), &width, &height))
        << picture.IMG << " is missing";
    constexpr float kTolerance = 0.02F;
    // Pixels per unit across, divided by pixels per unit down, so that resolution cancels out. A
    // record of 100 by 50 with 200 by 100 pixels gives 2 / 2 = 1; with 200 by 104 pixels it gives
    // 2 / 2.08, about 0.96, which is outside the tolerance.
    const float stretch = (static_cast<float>(width) / picture.W) / (static_cast<float>(height) / picture.H);
    EXPECT_NEAR(stretch, 1, kTolerance) << picture.IMG << " is " << width << " by " << height
                                        << " pixels, its record " << picture.W << " by " << picture.H;
  }

  void operator()(const ButtonRecord& button) const {
    // Both states are held to the button's one size, so a pressed picture of other proportions
    // fails.
    all(Picture{button.W, button.H, button.DEFAULTFILE}, Picture{button.W, button.H, button.OVERFILE});
  }
  void operator()(const SheetRecord& sheet) const { all(Picture{sheet.W, sheet.H, sheet.IMG}); }
  void operator()(const SwitchRecord& sheet) const { all(Picture{sheet.W, sheet.H, sheet.IMG}); }
  void operator()(const BACKGROUNDSELECT::Tile& tile) const { all(tile.button, tile.locked); }
  void operator()(const EARNCOIN::Way& way) const { all(way.button, way.COINS); }
  void operator()(const TABLE::PowerRecords& power) const {
    all(power.button, power.icon);
    if (power.grey) all(*power.grey);
  }
  void operator()(const Achievement& entry) const {
    // The entry's picture is measured against the icon size that the layout shares between
    // achievements.
    all(Picture{achievements::kIcon.W, achievements::kIcon.H, entry.IMG});
  }

  template <typename Record>
  void operator()(const Backdrop<Record>& backdrop) const {
    all(backdrop.normal, backdrop.notched);
  }

  // Accepts what can be indexed, such as an array. A tuple cannot be, so it goes to the overload
  // below.
  template <typename List>
  requires requires(List list) { list[0]; }
  void operator()(const List& list) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
      all(list[i]);
    }
  }

  // Unpacks a group into separate arguments, so its members may differ in type and may themselves
  // be lists or tuples.
  template <typename... Records>
  void operator()(const std::tuple<Records...>& family) const {
    std::apply([this](const auto&... records) { all(records...); }, family);
  }

  // Calls back into the overloads for each argument in turn, which makes the descent recursive. A
  // type that no overload accepts stops the build instead of going unchecked.
  template <typename... Records>
  void all(const Records&... records) const {
    ((*this)(records), ...);
  }
};

constexpr ExpectDrawn expectDrawn;

TEST(Pictures, Default) {
  expectDrawn(DEFAULT::kRecords);
}

TEST(Pictures, Overlays) {
  expectDrawn(kOverlayRecords);
}

TEST(Pictures, HeaderBar) {
  expectDrawn(HEADERBAR::kRecords);
}

TEST(Pictures, AccountMenu) {
  expectDrawn(ACCOUNTMENU::kRecords);
}

TEST(Pictures, Lobby) {
  expectDrawn(LOBBY::kRecords);
}

TEST(Pictures, Table) {
  expectDrawn(TABLE::kRecords);
}

TEST(Pictures, TablePanels) {
  expectDrawn(TABLE::kPanelRecords);
}

TEST(Pictures, Ending) {
  expectDrawn(ENDING::kRecords);
}

TEST(Pictures, MatchChat) {
  expectDrawn(MATCHCHAT::kRecords);
}

TEST(Pictures, CreateGame) {
  expectDrawn(CREATEGAME::kRecords);
}

TEST(Pictures, BackgroundSelect) {
  expectDrawn(BACKGROUNDSELECT::kRecords);
}

TEST(Pictures, MatchIntro) {
  expectDrawn(MATCHINTRO::kRecords);
}

TEST(Pictures, FriendList) {
  expectDrawn(FRIENDLIST::kRecords);
}

TEST(Pictures, SearchFriend) {
  expectDrawn(SEARCHFRIEND::kRecords);
}

TEST(Pictures, SinglePlayer) {
  expectDrawn(SINGLEPLAYER::kRecords);
}

TEST(Pictures, Language) {
  expectDrawn(LANGUAGE::kRecords);
}

TEST(Pictures, Store) {
  expectDrawn(STORE::kRecords);
}

TEST(Pictures, EarnCoin) {
  expectDrawn(EARNCOIN::kRecords);
}

TEST(Pictures, Achievements) {
  expectDrawn(ACHIEVEMENTS::kRecords);
}

TEST(Pictures, AchievementIcons) {
  expectDrawn(achievements::kList);
}

TEST(Pictures, Statistics) {
  expectDrawn(STATISTICS::kRecords);
}

TEST(Pictures, SettingsMenu) {
  expectDrawn(SETTINGSMENU::kRecords);
}

TEST(Pictures, Credits) {
  expectDrawn(CREDITS::kRecords);
}

TEST(Pictures, Tutorial) {
  expectDrawn(TUTORIAL::kRecords);
}

TEST(Pictures, Animations) {
  // The loop variable is a string, not a character pointer, so that the file name can be joined
  // with +.
  for (const std::string state : {"win", "lose", "draw", "thumb", "steal", "quillori"}) {
    EXPECT_TRUE(exists(resource(ENDING::SKELETONDIR) / ("anim_" + state + ".json"))) << state;
  }
  EXPECT_TRUE(exists(resource(TABLE::SUPERCHARGESKELETON)));
}

}  // namespace
}  // namespace quillori::data
