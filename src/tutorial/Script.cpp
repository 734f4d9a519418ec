#include "tutorial/Script.hpp"

#include "data/layout/Header.hpp"
#include "data/layout/InGame.hpp"
#include "data/layout/InGamePanels.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"

namespace quillori::match {
namespace {

using namespace data::INGAME;
using rules::Power;

Cue tap(const auto& record, bool pointsUp = false) {
  return TapCue{std::string(record.ID), pointsUp};
}

Cue choose(Power power) {
  return tap(BTNSHIELDETC[static_cast<int>(power)]);
}

/// Onto the first column.
Cue stack(Side row, int column) {
  return DragCue{Slot{row, column}, 0};
}

}  // namespace

std::vector<TutorStep> loadDialogueFingerSteps() {
  using enum tutorialDeal::Snapshot;
  using enum HostPose;
  using enum Side;
  using enum Until;
  const Cue submit = TapCue{WordCheck::submitId(0)};
  const Cue save = tap(BTNSAVEWORD);
  const Cue use = tap(BARPOWERUSE, true);
  const Cue dragWildCard = DragCue{.column = 1};
  const Cue letterS = TapCue{LetterGrid::cellId("S")};

  return {
      // The table, and a word that is submitted.
      {.text = 1},
      {.text = 2, .row = Opponent},
      {.text = 3, .row = Own},
      {.text = 4},
      {.cues = {stack(Own, 3), stack(Own, 2), stack(Own, 1), stack(Own, 4), stack(Own, 5), stack(Own, 6),
                stack(Opponent, 0)},
       .until = WordBuilt},
      {.text = 6, .cues = {submit}, .turn = Paradise, .until = TurnPlayed},
      {.text = 7},

      // Saving and stealing.
      {.turn = Heft, .until = HostPlayed},
      {.text = 9},
      {.text = 10, .pose = Steal},
      {.cues = {stack(Opponent, 1)}, .until = WordBuilt},
      {.text = 12, .cues = {save}, .turn = Theft, .until = TurnPlayed},
      {.text = 13},
      {.turn = Great, .until = HostPlayed},
      {.text = 14},

      // The four powers.
      {.text = 15},
      {.text = 16,
       .cues = {tap(BTNTRIGGER), choose(Power::Eye), use, tap(BTNQUILCLOSE, true)},
       .until = CuesDone},
      {.text = 18, .cues = {choose(Power::Word), use}, .until = WordBuilt},
      {.text = 20, .pose = Steal},
      {.text = 20, .cues = {choose(Power::Call), use, dragWildCard, letterS}, .until = WordBuilt},
      {.text = 22, .pose = Steal},
      {.text = 22, .cues = {choose(Power::Shield), use}, .until = CuesDone},
      {.text = 23, .cues = {save}, .turn = Perfections, .until = TurnPlayed},

      // The end of a match.
      {.text = 24},
      {.turn = Last, .until = HostPlayed},
      {.text = 27, .cues = {tap(BTNFINISHGAME)}, .turn = Finish, .until = MatchOver},
      {.text = 28, .cues = {tap(data::HEADER::BBACK, true)}, .until = Left},
  };
}

}  // namespace quillori::match
