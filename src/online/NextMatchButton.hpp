#pragma once

#include "engine/Scope.hpp"
#include "match/Gate.hpp"

namespace quillori {
struct TurnQueue;
}

namespace quillori::match {

class Table;

bool anotherMatchAwaits(const TurnQueue& queue);
/// Makes the match that follows the one being played the one being played, wrapping round, and takes the one
/// that is left out of the queue. Only while anotherMatchAwaits().
void advance(TurnQueue& queue);

/// The button between the two rows that leads, on the opponent's turn, to the next match in which the player
/// is to move.
class NextMatchButton {
 public:
  explicit NextMatchButton(Table& table);

  /// Does nothing unless there is such a match. It waits for any panel that the player is watching.
  void offer();
  /// Shrinks the button away, and offers it again if there is still such a match.
  void withdraw();

 private:
  void popUp();
  void goToNextMatch();
  void openNextMatch();

  Table& table_;
  engine::Scope scope_;
  engine::Object button_;
  engine::Task wait_;
  /// Keeps the table out of reach while the next opponent's picture comes.
  Hold fetching_;
};

}  // namespace quillori::match
