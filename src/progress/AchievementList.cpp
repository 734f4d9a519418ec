/*
 * Turns the back-end's statistics into rows in two passes. The first reads the needed values into
 * plain entries; the second builds the rows from top to bottom and then sets the scroll length. No
 * row is added before the first pass ends, so a read error cannot leave a half-filled list.
 */
#include "progress/AchievementList.hpp"

#include "app/Widgets.hpp"
#include "data/Achievements.hpp"
#include "data/Texts.hpp"
#include "data/layout/Achievements.hpp"

namespace quillori {
namespace {

using namespace data::ACHIEVEMENTS;
namespace achievements = data::achievements;
using widgets::createImage;

constexpr float kTopMargin = 10;
constexpr float kRowStep = 1.02F * BARDEFAULT.H;
constexpr float kIconX = -BARDEFAULT.W / 2 + 31;
constexpr float kTextX = kIconX + 29;
constexpr engine::Color kLocked{0.5F, 0.5F, 0.5F};

struct Entry {
  int number;
  bool isUnlocked;
};

std::vector<Entry> readEntries(const base::Field& userStatistics) {
  std::vector<Entry> entries;
  // Numbers count from 1, so the last one equals the size of the list. An entry carries its number
  // because the skipped ones leave gaps, after which an index into the result no longer matches.
  for (int number = 1; number <= std::ssize(achievements::kList); ++number) {
    if (number == data::achievements::kPlaySameOpponent || number == data::achievements::kReceiveCall)
      continue;
    // A value that falls back to 0 counts as locked.
    entries.push_back({number, userStatistics[data::achievement(number).KEY].integerOr(0) > 0});
  }
  return entries;
}

void fillRow(const engine::Group& row, const Entry& entry, const data::AchievementTexts& texts) {
  // The pictures have a group of their own so that the locked colour dims bar, icon and cover
  // together, but not the texts, which belong to the row.
  const engine::Group pictures = row.addGroup();
  createImage(pictures, BARDEFAULT);
  createImage(pictures, {achievements::kIcon.W, achievements::kIcon.H, data::achievement(entry.number).IMG},
              {.x = kIconX, .y = -1});
  if (!entry.isUnlocked) {
    createImage(pictures, ICONCOVER, {.x = kIconX, .y = -1});
    pictures.setColor(kLocked);
  }
  // Dark letters would drown in a dimmed row.
  const engine::Color ink = entry.isUnlocked ? kOnPanel.color : engine::kWhite;
  constexpr float kSize = data::kDefaultBoldFont.SIZE;
  row.addText(texts.TITLE, {.size = kSize - 2, .color = ink, .fitWidth = achievements::kTextWidth},
              {.x = kTextX, .y = -11, .anchor = engine::kLeft});
  row.addText(
      texts.DESC,
      {.font = engine::Font::Regular, .size = kSize - 7, .color = ink, .fitWidth = achievements::kTextWidth},
      {.x = kTextX, .y = 9, .anchor = engine::kLeft});
}

}  // namespace

void fillAchievementList(const data::Texts& texts, const engine::ScrollView& list,
                         const base::Field& userStatistics) {
  float top = kTopMargin;
  for (const Entry& entry : readEntries(userStatistics)) {
    // Rows are placed by their centre: with a bar 50 high, the tops lie at 10 and 61 and the
    // centres at 35 and 86.
    fillRow(list.content().addGroup({.x = BARDEFAULT.W / 2, .y = top + BARDEFAULT.H / 2}), entry,
            texts.ACHIEVEMENTS[entry.number]);
    top += kRowStep;
  }
  list.setScrollLength(top + BARDEFAULT.H);
}

}  // namespace quillori
