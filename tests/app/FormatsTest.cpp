/*
 * Checks the short texts made for the screen, and which ids are accepted, with tables of inputs
 * and expected results. The rows sit on both sides of the limits where the output changes form.
 */
#include <gtest/gtest.h>

#include "app/Formats.hpp"
#include "app/Portrait.hpp"
#include "data/Texts.hpp"

namespace quillori::formats {
namespace {

using std::chrono::seconds;

// The limit of 10 counts letters, not bytes. With dots, a name of exactly ten letters already gets
// them, while the other ending leaves it whole. That ending keeps a long first word and cuts the
// second to its initial; without a second word it cuts to ten letters and one dot.
TEST(Formats, NamesAreShortenedByCharacters) {
  const struct {
    const char* name;
    Ending ending;
    const char* shown;
  } cases[] = {
      {"Ninechars", Ending::Dots, "Ninechars"},
      {"Tenletters", Ending::Dots, "Tenletters.."},
      {"ÅÄÖåäöÅÄÖåäö", Ending::Dots, "ÅÄÖåäöÅÄÖå.."},
      {"", Ending::Dots, ""},
      {"", Ending::Initial, ""},
      {"Annabellalouisa Öberg Lind", Ending::Initial, "Annabellalouisa Ö."},
      {"ÅÄÖåäöÅÄÖå", Ending::Initial, "ÅÄÖåäöÅÄÖå"},
      {"Twelveletter", Ending::Initial, "Twelvelett."},
      {"Anna ", Ending::Initial, "Anna "},
  };
  for (const auto& [name, ending, shown] : cases) {
    EXPECT_EQ(shortenName(name, 10, ending), shown);
  }
}

// A boundary belongs to the smaller unit: 3600 seconds are still 60 minutes and 604800 still 7
// days, and one second more than 7 days makes a week. Half a minute counts as 1 minute, and no age
// gives no text.
TEST(Formats, AgesChangeTheirUnitJustAboveEachBoundary) {
  const data::Texts& texts = data::textsFor(rules::Language::English);
  const data::TurnInfoPieces& unit = texts.TEXT.INFOBARTURN;
  const std::pair<int, std::string> cases[] = {
      {0, ""},
      {30, "1" + unit.minutes},
      {3600, "60" + unit.minutes},
      {5400, "1" + unit.hours + "30" + unit.minutes},
      {86401, "1" + unit.days},
      {604800, "7" + unit.days},
      {604801, "1" + unit.weeks},
  };
  for (const auto& [age, shown] : cases) {
    EXPECT_EQ(turnAge(texts, seconds(age)), shown);
  }
}

// 3725 seconds are 1 * 3600 + 2 * 60 + 5, so "01:02:05". Time already past shows as "00", and
// hours grow beyond two digits instead of wrapping.
TEST(Formats, ACountdownWritesAFieldFromOneOfItOnAndCarriesSixtyIntoTheNext) {
  const std::pair<int, const char*> cases[] = {
      {-5, "00"},           {0, "00"},          {7, "07"},          {9, "09"},          {59, "59"},
      {60, "01:00"},        {61, "01:01"},      {125, "02:05"},     {3599, "59:59"},    {3600, "01:00:00"},
      {3601, "01:00:01"},   {3660, "01:01:00"}, {3725, "01:02:05"}, {7200, "02:00:00"}, {359999, "99:59:59"},
      {360000, "100:00:00"}};
  for (const auto& [left, shown] : cases) {
    EXPECT_EQ(countdownText(seconds(left)), shown) << left;
  }
}

// Letters, digits, hyphen and underscore pass. Separators, dots, spaces, letters outside ASCII and
// an empty id are refused.
TEST(Formats, OnlyPlainIdsAreSafe) {
  EXPECT_TRUE(isSafeId("A0-z_9"));
  for (const char* id : {"", "../save", "a/b", "a.png", "a?b", "a b", "å"}) {
    EXPECT_FALSE(isSafeId(id)) << id;
  }
}

}  // namespace
}  // namespace quillori::formats
