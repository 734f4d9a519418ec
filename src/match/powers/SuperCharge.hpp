#pragma once

#include "engine/Scope.hpp"

namespace quillori::match {

class Table;

/// The offer of a super charge at the player's first turn, its purchase, and the charged card's glow.
class SuperCharge {
 public:
  explicit SuperCharge(Table& table);

  /// Pops the offer up after `delay`, if the player's first turn is due and no card is charged. As the table
  /// opens, only the player who makes the match's first move is offered it; the other is offered it once the
  /// opponent's first move has been told of (`isAfterOpponentsMove`).
  void showOffer(engine::Duration delay, bool isAfterOpponentsMove = false);
  void closeOffer();
  /// Puts the glow on the card that MatchState::chargedCard() names, or takes it away. Called after every
  /// lay-out has begun.
  void refresh();

 private:
  void createSuperChargeView();
  void buySuperCharge();
  void applySuperCharge();

  Table& table_;
  engine::Scope offer_;
  engine::Group groupSuperCharge_;
  engine::Scope glow_;
};

}  // namespace quillori::match
