#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/Room.hpp"

// The rules of a turn, for the server and for matches on the device alike. The referee checks whose turn it
// is and whether the room is open. Whether the piles were moved fairly and spell words is the caller's to
// check.
namespace quillori::rules {

/// A submitted word worth more than this is celebrated.
inline constexpr int kBigWordValue = 100;

/// A swap needs more closed cards than this.
inline constexpr int kSwapReserve = 10;

/// A turn as its player left it. At most one of the three actions is set. With none the turn is a pass, or a
/// swap when the room's `swapMark` names the player.
struct TurnRequest {
  /// The room with the piles as they lie now.
  Room room;
  /// Who played it.
  std::string playerId;
  /// The column whose word is saved.
  std::optional<int> savedColumn;
  /// The column whose word is submitted.
  std::optional<int> submittedColumn;
  /// The player finishes: every word on their row scores, and the match ends once both have.
  bool finishes = false;
};

enum class Refusal { NoMatch, MatchClosed, NotYourTurn, NotAPlayer, NoSuchColumn };

/// The reason in plain words, for logs and error replies.
std::string_view describe(Refusal refusal);

/// The referee's answer.
struct Ruling {
  /// The new room or, after a refusal, the room that was handed in.
  Room room;
  std::optional<Refusal> refusal;
  /// Empty unless a word was submitted.
  WordRecord submittedWord;

  bool isAccepted() const { return !refusal; }
};

/// Resolves a pass, swap, save, submission or finish, given the last room that was accepted: scores, notes
/// steals, refills empty columns and hands the turn on.
Ruling endTurn(const Room& accepted, TurnRequest request, base::Date now);

/// Refills the swapped columns. The player keeps the turn, and the request's action is ignored.
Ruling endTurnSuperSwap(const Room& accepted, TurnRequest request, base::Date now);

/// Either player may resign an open match, also out of turn. Moves that were not sent are dropped.
Ruling resignGame(const Room& accepted, std::string_view playerId, base::Date now);

}  // namespace quillori::rules
