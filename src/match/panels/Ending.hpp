#pragma once

#include <functional>

namespace quillori::match {

class Table;

/// The end of a match: the Quillori letters, the winner, the reward, and the end screen with its buttons.
class Ending {
 public:
  explicit Ending(Table& table);

  /// Celebrates a Quillori finish while the opponent has still to finish.
  void ShowQuilloriLetterAnim(std::function<void()> onClosed);
  /// The room is completed. Shows the Quillori letters first if the player's own mark asks for them and they
  /// have not been shown yet. A second call changes nothing.
  void CheckResultWhoWin();
  /// The player has dismissed the no-connection alert.
  void onRecovered();

  /// The letters, the fireworks or the result are running: the header's back and coin buttons wait.
  bool isCelebrating() const;
  /// The end screen's buttons are enabled, and back leaves without asking.
  bool isLastEndGameShow() const;

 private:
  Table& table_;
};

}  // namespace quillori::match
