/*
 * Looks for entries in the achievement table that would collide, and for tiers out of order. One
 * test walks the whole list and collects keys, icons and numbers in sets, whose insert reports a
 * repeat. The other walks runs of consecutive numbers and compares the limits of neighbours.
 */
#include <set>

#include <gmock/gmock.h>

#include "data/Achievements.hpp"

namespace quillori::data {
namespace {

using namespace achievements;

TEST(Achievements, HaveTheirOwnKeysMarksAndIcons) {
  std::set<std::string_view> keys;
  std::set<std::string_view> icons;
  std::set<int> marks;
  for (const Achievement& entry : achievements::kList) {
    // The server stores no statistic whose name has another form.
    EXPECT_THAT(std::string(entry.KEY), testing::MatchesRegex("ACHV_[A-Za-z0-9_]+"));
    EXPECT_GT(entry.UNIQUE_NUM, 0) << entry.KEY;
    EXPECT_TRUE(keys.insert(entry.KEY).second) << entry.KEY;
    EXPECT_TRUE(icons.insert(entry.IMG).second) << entry.KEY;
    EXPECT_TRUE(marks.insert(entry.UNIQUE_NUM).second) << entry.KEY;
  }
}

TEST(Achievements, EachTierAsksMoreThanTheOneBefore) {
  for (const auto& [start, end] : {std::pair{kInviteStart, kInviteEnd},
                                   {kScoreStart, kScoreEnd},
                                   {kWordPointStart, kWordPointEnd},
                                   {kWordLetterStart, kWordLetterEnd},
                                   {kStealStart, kStealEnd},
                                   {kPlayMatchStart, kPlayMatchEnd}}) {
    // Stops one short of the last tier, as each step also looks up tier + 1. Equal limits fail
    // too.
    for (int tier = start; tier < end; ++tier) {
      EXPECT_LT(achievement(tier).LIMIT, achievement(tier + 1).LIMIT) << tier;
    }
  }
}

}  // namespace
}  // namespace quillori::data
