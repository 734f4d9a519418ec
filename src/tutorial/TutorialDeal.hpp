#pragma once

#include <array>
#include <string_view>

#include "rules/Room.hpp"
#include "rules/WordUnit.hpp"

/// The tutorial's match: a fixed deal, and the board after each of its turns, in place of a referee.
namespace quillori::match::tutorialDeal {

/// The player's id in the room. The account's own id is never touched.
inline constexpr std::string_view kPlayerId = "ID_PLAYER1";
inline constexpr std::string_view kHostId = "ID_VAKU";

/// The turns, in their order.
enum class Snapshot { Paradise, Heft, Theft, Great, Perfections, Last, Finish };

/// The room as the lesson deals it, before the first turn.
rules::Room firstRoom();
/// The room after this turn. Cards that it deals are marked as new. Its scores stay as they were.
rules::Room roomAfter(Snapshot turn, rules::Room room);
/// The player's score and Vaku's, as the plates tell them once this turn has been shown.
std::array<int, 2> toldScores(Snapshot turn);
/// What the Word of God finds after GREAT.
rules::WordUnits wordOfGodAfterGreat();

}  // namespace quillori::match::tutorialDeal
