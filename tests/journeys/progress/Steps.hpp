#pragma once

#include <string_view>
#include <vector>

#include "support/Journey.hpp"

namespace quillori::test {

/// From the lobby, once its header takes touches.
void openStatistics(Phone& phone);
void openLeaderboards(Phone& phone);

/// The numbers of the unlocked achievements, in order: as the server holds them, and as the open list shows.
std::vector<int> achievementsOnServer(World& world, const Phone& phone);
std::vector<int> achievementsOnScreen(Phone& phone);

/// Adds "Rival 1" and so on, who stand in that order on the board of scores and in the reverse on that of
/// wins. Rival n has scored 2000 - n and won n matches.
void addRivals(World& world, int count);
/// Sets columns of a player's row on the server: "best_score = 12, total_wins = 3".
void setFigures(World& world, const Phone& phone, std::string_view columns);

/// An "OK" reply to an action, with this JSON text as its `data`.
engine::HttpResponse okReply(std::string_view data);

}  // namespace quillori::test
