/*
 * Holds the lesson as plain data: an ordered list of steps and the text sizes that go with them.
 * TutorialMode takes the list once and walks it with a page counter that starts at 1, showing a
 * step's cues in turn until the event named in `until` arrives. balloonFontSize() is keyed by
 * those same page numbers, so a step added or removed shifts every later page and the size tables
 * have to be renumbered with it.
 */
#include "tutorial/Script.hpp"

#include <algorithm>

#include "data/layout/HeaderBar.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"

namespace quillori::match {
namespace {

using namespace data::TABLE;
using Lines = data::TutorialLines;
using rules::Power;

Cue tap(const auto& record, bool pointsUp = false) {
  return TapCue{std::string(record.ID), pointsUp};
}

Cue choose(Power power) {
  return tap(recordsOf(power).button);
}

/// Onto the first column.
Cue stack(Side row, int column) {
  return DragCue{Slot{row, column}, 0};
}

/// The pages whose words are set at a size of their own, and those sizes.
struct FontSizes {
  // Parallel lists: the position of a page here picks its size from either list below, so all
  // three need the same length.
  std::vector<int> pages;
  std::vector<float> sizes;
  std::vector<float> androidSizes;
};

FontSizes fontSizes(rules::Language language, bool isAndroid) {
  // Only page 10 uses this, in the three languages that have tables of their own.
  const float s = isAndroid ? 12 : 13;
  switch (language) {
    case rules::Language::Dutch: {
      std::vector<float> sizes{15, 15, 15, s, 15, 13, 14, 13, 13, 15, 11};
      // Page 11 has no line; its 15 is there for page 12, which is unlisted and so keeps it.
      return {{2, 6, 7, 10, 11, 16, 17, 21, 22, 23, 27}, sizes, sizes};
    }
    case rules::Language::Swedish: {
      std::vector<float> sizes{15, 15, 15, s, 15, 13, 15, 13, 14, 13, 13, 15, 11};
      return {{2, 6, 7, 10, 11, 12, 13, 15, 17, 21, 22, 23, 27}, sizes, sizes};
    }
    case rules::Language::Indonesian: {
      std::vector<float> sizes{15, 13, 15, 15, s, 15, 13, 15, 13, 14, 13, 13, 11, 15, 15, 14, 11};
      return {{2, 4, 6, 7, 10, 11, 12, 13, 16, 17, 18, 20, 21, 23, 24, 25, 27}, sizes, sizes};
    }
    default:
      return {{2, 6, 7, 10, 11, 16, 17, 21, 22, 23, 27},
              {15, 15, 15, 15, 15, 13, 14, 13, 13, 15, 13},
              {15, 15, 15, 15, 15, 11.5F, 14, 13, 10, 15, 13}};
  }
}

}  // namespace

std::vector<TutorStep> lessonSteps() {
  using enum tutorialDeal::Snapshot;
  using enum HostPose;
  using enum Side;
  using enum Until;
  const Cue submit = TapCue{WordCheck::submitId(0)};
  const Cue save = tap(BTNSAVEWORD);
  const Cue use = tap(BARPOWERUSE, true);
  // No `from` means the centre slot. Column 1 is where PERFECTION has been built, and the S chosen
  // next completes PERFECTIONS.
  const Cue dragWildCard = DragCue{.column = 1};
  const Cue letterS = TapCue{LetterGrid::cellId("S")};

  // A step without `until` waits for a tap on the balloon. The first drags follow the letters of
  // PARADISE, not the columns: each pile lands behind the last on column 0, and the E comes from
  // Vaku's row.
  return {
      // The table, and a word that is submitted.
      {.line = &Lines::welcome},
      {.line = &Lines::opponentsRow, .row = Opponent},
      {.line = &Lines::ownRow, .row = Own},
      {.line = &Lines::followFinger},
      {.cues = {stack(Own, 3), stack(Own, 2), stack(Own, 1), stack(Own, 4), stack(Own, 5), stack(Own, 6),
                stack(Opponent, 0)},
       .until = WordBuilt},
      {.line = &Lines::submitWord, .cues = {submit}, .turn = Paradise, .until = TurnPlayed},
      {.line = &Lines::pointsKept},

      // Saving and stealing.
      {.turn = Heft, .until = HostPlayed},
      {.line = &Lines::hostSaved},
      {.line = &Lines::stealWord, .pose = Steal},
      {.cues = {stack(Opponent, 1)}, .until = WordBuilt},
      {.line = &Lines::saveStolenWord, .cues = {save}, .turn = Theft, .until = TurnPlayed},
      {.line = &Lines::savedWordsScore},
      {.turn = Great, .until = HostPlayed},
      {.line = &Lines::hostSubmitted},

      // The four powers.
      {.line = &Lines::powers},
      {.line = &Lines::eyeOfGod,
       .cues = {tap(BTNTRIGGER), choose(Power::Eye), use, tap(BTNQUILCLOSE, true)},
       .until = CuesDone},
      {.line = &Lines::wordOfGod, .cues = {choose(Power::Word), use}, .until = WordBuilt},
      {.line = &Lines::callOfGod, .pose = Steal},
      {.line = &Lines::callOfGod,
       .cues = {choose(Power::Call), use, dragWildCard, letterS},
       .until = WordBuilt},
      {.line = &Lines::shieldOfGod, .pose = Steal},
      {.line = &Lines::shieldOfGod, .cues = {choose(Power::Shield), use}, .until = CuesDone},
      {.line = &Lines::rowShielded, .cues = {save}, .turn = Perfections, .until = TurnPlayed},

      // The end of a match.
      {.line = &Lines::nothingToSteal},
      {.turn = Last, .until = HostPlayed},
      {.line = &Lines::finish, .cues = {tap(BTNFINISHGAME)}, .turn = Finish, .until = MatchOver},
      {.line = &Lines::quillori, .cues = {tap(data::HEADERBAR::BBACK, true)}, .until = Left},
  };
}

std::optional<float> balloonFontSize(rules::Language language, int page, bool isAndroid) {
  const FontSizes table = fontSizes(language, isAndroid);
  const auto found = std::ranges::find(table.pages, page);
  // Not an error: the caller then leaves the balloon's style alone.
  if (found == table.pages.end()) return std::nullopt;
  const auto position = found - table.pages.begin();
  // In a language without its own table, page 16 is at position 5: 11.5 on Android, 13 elsewhere.
  return (isAndroid ? table.androidSizes : table.sizes)[position];
}

}  // namespace quillori::match
