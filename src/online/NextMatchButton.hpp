#pragma once

#include <vector>

#include "engine/Scope.hpp"
#include "match/Gate.hpp"

namespace quillori {
struct TurnQueue;
}

namespace quillori::match {

class Table;

/// Whether the queue holds a match other than the one being played that `locked` (by position in
/// `TurnQueue::playersTurn`, as the game limit answers) leaves open.
bool anotherMatchAwaits(const TurnQueue& queue, const std::vector<bool>& locked = {});
/// Makes the open match that follows the one being played the one being played, wrapping round, and takes the
/// one that is left out of the queue. Only while anotherMatchAwaits().
void advance(TurnQueue& queue, const std::vector<bool>& locked = {});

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
  /// The waiting matches that the game limit keeps out of reach, as the lobby locks them.
  std::vector<bool> locked() const;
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
