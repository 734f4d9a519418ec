#pragma once

#include <string>

#include "rules/Room.hpp"

namespace quillori::match {

class Table;

/// Brings each new room onto the table, and plays what it has to announce, one thing after another.
class RoomFlow {
 public:
  explicit RoomFlow(Table& table) : table_(table) {}

  /// The table's first room: deals or lays it out, and replays what its last turn left to announce.
  void open(bool isNew);
  /// A room that changed behind the player's back: the opponent has moved, resigned or declined.
  void showOpponentsTurn(rules::Room room);
  /// The referee's answer to the player's own turn. `word` is the one that was submitted.
  void showOwnTurn(rules::Room room, rules::Action action, const rules::Pile& word);
  /// Undoes the moves of this turn and puts the cards back at once.
  void resetArrangement();

  /// Plays the next announcement that the room asks for. When none is left and the opponent is to move, it
  /// runs a step of the advertising and tells the mode.
  struct After {
    /// The player's own super swap, after which the player keeps the turn.
    bool isAfterSuperSwap = false;
  };
  void announceNext(const After& after);
  void announceNext() { announceNext(After{}); }

 private:
  void show(rules::Room room);
  void clearBoard();
  void announceSteal();
  void announceWord(const std::string& word, int points);
  void announceQuillori();
  void announceLastAction();
  void afterLastAction();
  /// Notes the room's last move as told, and answers whether it had been. Only a room that the back-end
  /// keeps can come again by another road.
  bool noteMove();
  /// Drops what the room would announce of a move that has been told.
  void skipToldMove();
  void waitForOpponentsFinish();
  void handOver();

  Table& table_;
  /// A room came while the word panel was up, and is told of once the panel has gone.
  bool isRoomUnderPanel_ = false;
  /// The room's last move has been told already, on this table or an earlier one.
  bool isMoveTold_ = false;
};

}  // namespace quillori::match
