#pragma once

#include <stdexcept>

#include "rules/Dictionary.hpp"
#include "rules/Referee.hpp"

namespace quillori::server {

/// A turn that no fair player could have sent. The message says why.
struct UnfairTurn : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A turn rebuilt on the stored room, ready for the referee.
struct CheckedTurn {
  rules::TurnRequest request;
  bool chargesCard = false;
};

/// Takes from `sent` only what its player may change, and applies that to a copy of `stored`: the piles, the
/// letters chosen for wild cards, one charged card, the swap mark and unknown fields. Throws UnfairTurn, also
/// for piles that the game could not have built and for a swap that it would not have offered.
/// Whether it is the player's turn, and whether the boosts were paid for, is the caller's to check.
CheckedTurn checkTurn(const rules::Room& stored, const rules::TurnRequest& sent, bool isSuperSwap,
                      const rules::Dictionary& dictionary);

}  // namespace quillori::server
