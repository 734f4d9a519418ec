#pragma once

#include <optional>
#include <span>
#include <string>

#include "match/model/Board.hpp"
#include "rules/Referee.hpp"

namespace quillori::match {

/// A turn that is ready for a referee.
struct Turn {
  rules::Action action = rules::Action::Pass;
  rules::TurnRequest request;
  /// The word that is saved or submitted, with its wild cards marked.
  rules::Pile word;
};

/// The open match as one player knows it: the last room that a referee gave, and the board on which the
/// player prepares the next turn.
///
/// A turn is drafted on a copy of the room. One that fails therefore leaves nothing to restore: the board is
/// still as the player arranged it, and the room, its marks and a paid charge are as they were.
class MatchState {
 public:
  MatchState(rules::Room room, std::string playerId);

  const std::string& playerId() const { return playerId_; }
  /// Whoever changes the room's piles calls resetArrangement() afterwards.
  rules::Room& room() { return room_; }
  const rules::Room& room() const { return room_; }
  rules::PlayerEntry& me() { return room_.player(playerId_); }
  const rules::PlayerEntry& me() const { return room_.player(playerId_); }
  const rules::PlayerEntry& opponent() const { return room_.opponentOf(playerId_); }
  Board& board() { return board_; }
  const Board& board() const { return board_; }

  bool isPlayersTurn() const { return room_.playerToMove == playerId_; }
  int closedCards() const { return room_.closedCards(); }
  /// Whether words can be saved and submitted now. Once the deck is empty a player can only finish.
  bool canPlayWords() const { return isPlayersTurn() && room_.isOpen() && closedCards() > 0; }
  /// The passes in a row of both players together, and none while either has no count yet.
  int passesInRow() const {
    return me().passesInRow && opponent().passesInRow ? *me().passesInRow + *opponent().passesInRow : 0;
  }
  /// The index of the card that is charged for this turn.
  std::optional<int> chargedCard() const { return chargedCard_; }

  /// Replaces the room and sets the board up from it. A charge lasts until the player's turn has been played,
  /// unless it is given up.
  void take(rules::Room room);
  /// The charge is no longer the player's: the next room taken keeps none.
  void giveUpCharge() { chargedCard_.reset(); }
  /// Undoes every move of this turn.
  void resetArrangement();

  /// Makes one of the player's cards worth rules::kChargedPoints for this turn.
  void charge(int cardIndex);
  /// Adds a wild card to the deck and puts it on the centre slot, if one of its two places is free.
  void addCalledCard(const rules::Card& card);

  /// Saves the arranged word, or passes when there is none.
  Turn draftEndTurn() const;
  Turn draftSubmit(int column) const;
  Turn draftFinish() const;
  Turn draftSwap(std::span<const int> columns, bool isSuper) const;

 private:
  Turn draft(rules::Action action, const Board& board) const;

  rules::Room room_;
  std::string playerId_;
  Board board_;
  std::optional<int> chargedCard_;
};

}  // namespace quillori::match
