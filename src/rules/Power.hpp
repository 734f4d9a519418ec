#pragma once

#include <array>

namespace quillori::rules {

/// The Shield, Eye, Word and Call of God, in the order of the power bar and of a player's `powerUses`.
enum class Power { Shield, Eye, Word, Call };

inline constexpr std::array kPowers = {Power::Shield, Power::Eye, Power::Word, Power::Call};

/// A raised shield lasts through the end of this many turns: its owner's, then the opponent's.
inline constexpr int kShieldTurns = 2;

/// What a super-charged card is worth.
inline constexpr int kChargedPoints = 6;

}  // namespace quillori::rules
