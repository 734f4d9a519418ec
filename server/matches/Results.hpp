#pragma once

#include "rules/Room.hpp"
#include "server/Call.hpp"

namespace quillori::server {

/// Notes a word that the caller has scored, if it is their highest or their longest.
void recordWord(Call& call, const rules::Pile& word);
void recordWord(Call& call, const std::string& text, int value);

/// Pays for a completed online match and counts it in both players' statistics.
void rewardBothPlayers(Database& db, const rules::Room& room);

/// Counts a resigned online match in both players' statistics, once: a loss for the one who resigned and a
/// win for the other. It pays nothing.
void countResignedMatch(Database& db, const rules::Room& room);

/// Counts a match against the computer that its player resigned, as a loss.
void countResignedComputerMatch(Call& call, const Json& sent);

}  // namespace quillori::server
