#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "app/HeaderBar.hpp"
#include "app/State.hpp"
#include "match/model/MatchState.hpp"

namespace quillori::match {

class Table;

/// What sets the three kinds of match apart: where the room comes from, who resolves a turn, what follows the
/// announcements and which touches count, and its answers to what the table asks of a match (its Traits). The
/// table never asks which mode it has. A mode lives as long as its table, and starts its timers and requests
/// in the table's scope.
class Mode {
 public:
  /// A trait as a mode states it. It has no default, so that a mode which leaves one out does not compile,
  /// and reads as its value.
  template <typename T>
  class Stated {
   public:
    // Implicit both ways, so that a mode states it as a plain value and the table reads it as one.
    template <std::convertible_to<T> Value>
    constexpr Stated(Value value) : value_(value) {}
    constexpr operator T() const { return value_; }

   private:
    T value_;
  };

  /// What the table asks of a match, answered by each mode once for the whole match. Every mode states every
  /// trait.
  struct Traits {
    /// The app's state while the table is up, under which its analytics are told.
    Stated<GameState> state;
    /// The event that a lift of a pile from the board is reported under; empty, none is.
    Stated<std::string_view> liftEvent;

    /// The header bar's buttons: the chat button is live in the online match's.
    Stated<HeaderGroup> header;
    /// The store's page that the header's coin button opens.
    Stated<StoreChoice> store;
    /// While the end of the match is celebrated, the header's back button waits for the last of it. Otherwise
    /// the mode has a rule of its own for the end of a match.
    Stated<bool> isBackHeldWhileCelebrating;

    /// The opponent is a person, who moves in their own time: the table waits to hear of their moves, says
    /// so while they have still to finish, and offers a friendship at the end. Otherwise the mode moves for
    /// the opponent when it is told to, and that move waits while the player watches an advertisement.
    Stated<bool> isOpponentAPerson;
    /// The room lives on the device, which sends it whole for a reward and reckons a power's use itself.
    /// Otherwise the back-end keeps it: it is named by its id, and the back-end deals and counts.
    Stated<bool> isRoomOnDevice;

    /// What the player does here that counts towards the achievements.
    struct Counts {
      /// Wins, draws, languages and margins; a result that does not count is reported as a match against the
      /// computer.
      Stated<bool> results;
      /// The player's score is the score achievements' counter at every refresh of the plates.
      Stated<bool> score;
      Stated<bool> powerUses;
    } counts;

    /// The match is a lesson, which the mode leads by the hand: each of the table's buttons waits for
    /// anything moving, and the mode brings in the finish button, writes the scores and has the say on a
    /// submitted word. Its board is spread wider and dealt in silence, its piles sound whoever's turn it is,
    /// and its announcements stand in the table's layer. The lesson's powers are tried, not bought: the
    /// shield is always there to try and the bar shows no ribbon, and the table offers no super charge, no
    /// super swap and no advertisement.
    Stated<bool> isLesson;
    /// The end panel is the one whose ways on (rematch, lobby, friendship) stand inside it, and a way on that
    /// this match does not offer is dimmed; otherwise they stand below it.
    Stated<bool> areWaysOnInside;
  };

  Mode(Table& table, const Traits& traits) : table_(table), traits_(traits) {}
  virtual ~Mode() = default;
  Mode(const Mode&) = delete;
  Mode& operator=(const Mode&) = delete;

  const Traits& traits() const { return traits_; }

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
  /// The back-end refused a request because the room is not as the table holds it: the mode brings the
  /// room as it stands, lays it out and tells the player.
  virtual void onOutOfStep() {}
  /// The back-end refused a request for an obstacle that the table shows itself, which play moving on behind
  /// the table may also have brought: the mode looks at the room, and lays it out only if it has moved on.
  virtual void onPossiblyOutOfStep() {}
  /// The name on the player's own plate, where it is not the room's.
  virtual std::optional<std::string> ownName() const { return std::nullopt; }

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
  Traits traits_;
};

}  // namespace quillori::match
