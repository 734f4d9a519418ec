#pragma once

#include <optional>
#include <vector>

#include "app/State.hpp"
#include "engine/Showing.hpp"
#include "match/Mode.hpp"
#include "tutorial/Hints.hpp"
#include "tutorial/Host.hpp"
#include "tutorial/Script.hpp"

namespace quillori::match {

class Finale;

/// A match against Vaku that follows the steps of Script.cpp. Only what the current cue asks for can be
/// touched, and a pile laid elsewhere than the cue asks is taken back, so the board never leaves the script.
/// It needs no account and sends nothing to the back-end.
class TutorialMode : public Mode {
 public:
  explicit TutorialMode(Table& table);

  void start() override;
  void send(Turn turn) override;
  void resign() override { leave(); }
  void onOpponentsTurn() override;
  void onBack() override { leave(); }
  void onClose() override;
  std::optional<std::string> ownName() const override;

  bool allows(std::string_view id) const override;
  bool onPullDown() override;
  bool usePower(rules::Power power) override;
  void onRefused(std::string_view id) override;
  void onPressed(std::string_view id) override;
  void onUsed(std::string_view id) override;
  void onLifted() override { hints_->stopSourceGlow(); }
  void onDropped(Drop drop) override;
  void onBoardChanged() override;
  void onPlayersTurn() override;

 private:
  const TutorStep& step() const { return steps_.at(pageNow_ - 1); }
  /// Null unless the current cue is of this kind.
  template <class CueKind>
  const CueKind* cue() const;

  void showNextPage();
  void restyleBalloon();
  void showScore(Side side, int score);
  void advanceOn(Until event);
  void showCue(std::size_t number);
  void complete();
  void report(std::string_view action, GameState category) const;
  void leave();

  const std::vector<TutorStep> steps_ = lessonSteps();
  const data::TutorialLines& lines_;
  /// Counted from 1, as the analytics know it.
  int pageNow_ = 0;
  /// The position in the step's cues; their number once all are done.
  std::size_t cueNow_ = 0;
  /// The pile that is landing was laid on a column that the cue did not ask for.
  bool isWrongDrop_ = false;
  std::optional<Host> host_;
  std::optional<Hints> hints_;
  engine::Showing<Finale> finale_;
};

}  // namespace quillori::match
