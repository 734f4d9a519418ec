#pragma once

#include <string>
#include <string_view>

#include "match/model/MatchState.hpp"

namespace quillori::match {

class Table;

/// What sets the three kinds of match apart: where the room comes from, who resolves a turn, what follows the
/// announcements and which touches count. A mode lives as long as its table, and starts its timers and
/// requests in the table's scope.
class Mode {
 public:
  enum class Kind { Online, Computer, Tutorial };

  Mode(Table& table, Kind kind) : table_(table), kind_(kind) {}
  virtual ~Mode() = default;
  Mode(const Mode&) = delete;
  Mode& operator=(const Mode&) = delete;

  Kind kind() const { return kind_; }

  /// The frame is up. Gets the room and hands it to Table::afterPrepare(), now or later.
  virtual void start() = 0;
  /// Has the turn resolved, and ends it with TurnFlow::accept() or TurnFlow::giveUp().
  virtual void send(Turn turn) = 0;
  /// The player has confirmed that they resign.
  virtual void resign() = 0;
  /// Nothing is left to announce and the opponent is to move. Cards may still be flying.
  virtual void onOpponentsTurn() = 0;
  /// The header's back button, or the back key.
  virtual void onBack() = 0;

  /// The end screen's rematch button.
  virtual void rematch() {}
  /// The header's chat button.
  virtual void onChat() {}
  /// The table was pulled down. Answers whether a refresh has begun, which ends with PullDown::release().
  virtual bool onPullDown() { return false; }
  /// The last card of a lay-out has landed.
  virtual void onLaidOut() {}
  /// A move of the player's has landed, or a wild card has its letter.
  virtual void onBoardChanged() {}
  /// The table is about to be taken down.
  virtual void onClose() {}

  // For a mode that leads the player by the hand.

  /// Whether a touch on the slot, letter or button with this id counts.
  virtual bool allows(std::string_view /*id*/) const { return true; }
  /// A slot or button was pressed that allows() does not let act.
  virtual void onRefused(std::string_view /*id*/) {}
  /// The button, switch or letter with this id is about to act.
  virtual void onUsed(std::string_view /*id*/) {}
  /// A slot, letter or button that may act now has been touched.
  virtual void onPressed(std::string_view /*id*/) {}
  virtual void onLifted() {}
  /// The pile has left the hand, and has yet to glide to its place.
  virtual void onDropped(Drop /*drop*/) {}
  /// The opponent's move has been announced.
  virtual void onPlayersTurn() {}
  /// Answers true when the mode has worked the power itself, free of charge.
  virtual bool usePower(rules::Power /*power*/) { return false; }

 protected:
  Table& table_;

 private:
  Kind kind_;
};

}  // namespace quillori::match
