/*
 * Builds the display objects of a statistics panel once and rewrites only their texts afterwards.
 * The constructor lays out three counter columns and, below them, two record lines, and keeps just
 * the texts that change. fill() then runs through the same indices, so the order of its values has
 * to match the order of the icons, flags and captions used here.
 */
#include "progress/StatisticsFigures.hpp"

#include "app/Widgets.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Statistics.hpp"

namespace quillori {
namespace {

using namespace data::STATISTICS;
using widgets::createImage;
using widgets::createText;

constexpr std::array kCounterX{-90.F, 0.F, 90.F};
constexpr float kIconY = -94;
constexpr float kBoxY = -53;
constexpr float kTitleY = -29;

constexpr std::array kFlags{FLAGHIGHESTSCORE, FLAGLONGESTWORD};
constexpr std::array kFlagY{2.F, 66.F};
// Each line's group sits on the blue line and its ribbon is drawn this far back up, so the first
// ribbon lands at 2 + 28 - 28 = 2, as kFlagY says.
constexpr float kFlagToLine = 28;
constexpr float kLineEnd = BLUELINE.W / 2 - 10;
constexpr float kScoreWidth = 44;

constexpr std::size_t kLongWordBytes = 24;
constexpr float kWordSize = data::kDefaultFont.SIZE + 1;
constexpr float kLongWordSize = data::kDefaultFont.SIZE - 4;

}  // namespace

StatisticsFigures::StatisticsFigures(const data::ScreenTexts& texts, const engine::Group& parent) {
  for (std::size_t i = 0; i < counters_.size(); ++i) {
    const engine::Group column = parent.addGroup({.x = kCounterX[i]});
    createImage(column, ICON[i], {.y = kIconY});
    createImage(column, BOXSCORE, {.y = kBoxY});
    counters_[i] = column.addText("-", {.fitWidth = 0.85F * BOXSCORE.W}, {.y = kBoxY});
    createText(column, texts.STATSCOUNTER[i], {.y = kTitleY}, kOnPanel);
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const engine::Group line = parent.addGroup({.y = kFlagY[i] + kFlagToLine});
    createImage(line, BLUELINE);
    createImage(line, kFlags[i], {.y = -kFlagToLine});
    createText(line, texts.STATSRIBBON[i], {.y = -kFlagToLine - 1});
    // The widths of word and score add up to 2 * kLineEnd, the distance between their anchors, so
    // a word kept within its width cannot run into the score.
    lines_[i] = {line.addText("", {.size = kWordSize, .fitWidth = 2 * kLineEnd - kScoreWidth},
                              {.x = -kLineEnd, .anchor = engine::kLeft}),
                 line.addText("", {.size = kWordSize, .fitWidth = kScoreWidth},
                              {.x = kLineEnd, .anchor = engine::kRight})};
  }
}

void StatisticsFigures::fill(const PlayerStatistics& statistics, std::string_view noWord) const {
  const std::array values{statistics.matchesPlayed, statistics.matchesWon, statistics.bestScore};
  for (std::size_t i = 0; i < counters_.size(); ++i) {
    counters_[i].setText(std::to_string(values[i]));
  }
  const std::array words{statistics.highestScoringWord, statistics.longestWord};
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto& [word, score] = words[i];
    // The size counts bytes, not letters: 24 bytes keep the normal size, 25 get the small one, and
    // a letter outside ASCII takes two or more. It is set at each fill, or a short word would
    // inherit the small size of the word before it.
    lines_[i].word.setFontSize(word.size() > kLongWordBytes ? kLongWordSize : kWordSize);
    lines_[i].word.setText(word.empty() ? noWord : word);
    lines_[i].score.setText(std::to_string(score));
  }
}

}  // namespace quillori
