#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/Texts.hpp"
#include "match/model/Board.hpp"
#include "rules/Language.hpp"
#include "tutorial/TutorialDeal.hpp"

namespace quillori::match {

/// The player is to tap the control with this id.
struct TapCue {
  std::string id;
  /// The hand comes from below, where it would cover something or leave the screen from above.
  bool pointsUp = false;
};

/// The player is to drag a pile onto a column of their own row.
struct DragCue {
  /// Nothing for the centre slot.
  std::optional<Slot> from;
  int column = 0;
};

using Cue = std::variant<TapCue, DragCue>;

/// In the order of Vaku's pictures.
enum class HostPose { Explain, Praise, Steal };

/// What ends a step.
enum class Until {
  /// A tap on the balloon.
  Balloon,
  /// The last cue has been followed.
  CuesDone,
  /// The same, and the cards have landed.
  WordBuilt,
  /// The player's turn has been played and shown.
  TurnPlayed,
  /// Vaku's turn, with which the step begins, has been announced.
  HostPlayed,
  /// The player has finished, and the celebrations are over.
  MatchOver,
  /// Nothing but leaving.
  Left,
};

/// One page of the tutorial.
struct TutorStep {
  /// Vaku's line. Without one he is out of sight.
  std::string_view data::TutorialLines::*line = nullptr;
  HostPose pose = HostPose::Explain;
  /// The row that lights up while the hand runs along it.
  std::optional<Side> row;
  /// What the hand asks for, one after another. Nothing else on the table can be touched.
  std::vector<Cue> cues;
  /// The turn that is played in this step.
  std::optional<tutorialDeal::Snapshot> turn;
  Until until = Until::Balloon;
};

/// The whole lesson, from the welcome to the way out.
std::vector<TutorStep> lessonSteps();

/// The size of the balloon's words on this page of the lesson. Pages that have none keep the size that the
/// balloon had before.
std::optional<float> balloonFontSize(rules::Language language, int page, bool isAndroid);

}  // namespace quillori::match
