#pragma once

#include <span>
#include <string>
#include <string_view>

#include "rules/DeviceReferee.hpp"
#include "rules/Knowledge.hpp"
#include "rules/Level.hpp"
#include "rules/WordUnit.hpp"

/// How the computer plays. It uses neither powers nor boosts.
namespace quillori::rules::computerMove {

/// The piles that spell the first of `words` that the computer can lay, in reading order; empty when there is
/// none. A word that already stands as one of its own piles does not count.
WordUnits findWord(std::span<const WordUnit> units, std::span<const std::string> words, Level level);

/// What the computer decided, for the referee to resolve.
struct Move {
  TurnRequest request;
  bool resigns = false;
};

/// With a word: submits it, saves it when the deck runs low, or finishes when the deck is empty. Without one:
/// passes, and after two passes swaps, submits any word it holds, or resigns.
Move chooseMove(Room room, std::string_view playerId, Level level, const Knowledge& knowledge,
                base::Random& random);

struct Result {
  /// False when the referee refused the move.
  bool isAccepted = false;
  /// The room as the referee returned it.
  Room room;
};

/// Plays one whole turn of the computer of that level, which has to be one of the room's players.
Result playTurn(Room room, Level level, const Knowledge& knowledge, DeviceReferee& referee, base::Date now,
                base::Random& random);

}  // namespace quillori::rules::computerMove
