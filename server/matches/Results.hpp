#pragma once

#include "rules/Room.hpp"
#include "server/Call.hpp"

namespace quillori::server {

/// Notes a word that the caller has scored, if it is their highest or their longest.
void recordWord(Call& call, const rules::Pile& word);

/// Pays for a completed online match and counts it in both players' statistics.
void rewardBothPlayers(Database& db, const rules::Room& room);

}  // namespace quillori::server
