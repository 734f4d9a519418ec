#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "rules/Room.hpp"

namespace quillori {

namespace data {
struct Texts;
}

/// What a game's row says, from the top down.
using RowLines = std::array<std::string, 3>;

enum class Mover { Player, Opponent };

/// The last turn of a game in which `toMove` is to move now.
std::string lastActionText(const data::Texts& texts, const rules::LastAction& action,
                           std::string_view opponentName, Mover toMove);

RowLines runningGameLines(const data::Texts& texts, const rules::Room& room, std::string_view playerId,
                          Mover toMove, std::chrono::seconds sinceLastMove);
RowLines invitationLines(const data::Texts& texts, const rules::Room& room, std::string_view playerId);
/// The result is the player's outcome: a resigned game is lost by the one who resigned, a declined one by
/// nobody.
RowLines completedGameLines(const data::Texts& texts, const rules::Room& room, std::string_view playerId);

}  // namespace quillori
