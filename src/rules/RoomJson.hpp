#pragma once

#include <string>
#include <string_view>

#include "base/Json.hpp"
#include "rules/Room.hpp"

// The wire form of a room and its parts. Readers throw a JsonError that names the field at fault, and keep
// the fields they do not know for the writers to put back.
namespace quillori::rules {

/// In a room read here `playerToMove` names a player, every index names one of `cards`, and no card lies
/// twice on the board. Each card on the board has the `isWild` of its entry in `cards`.
Room readRoom(const base::Field& field);
Room roomFromText(std::string_view text);
/// A room as the lobby lists it (`listingOf`), or a whole room: its cards, piles and powers may be left out,
/// and are then empty. Such a room serves to show and to name the match, never to play it.
Room readListing(const base::Field& field);
/// One entry of the room, as the back-end sends it alone. Its cards are those of the room's deck.
PlayerEntry readPlayer(const base::Field& field, const Room& room);

/// A card that travels alone, so that its indexes cannot be checked against a deck.
Card readCard(const base::Field& field);

base::Date readDate(const base::Field& field);
Language readLanguage(const base::Field& field);
GameMode readGameMode(const base::Field& field);

base::Json toJson(const Room& room);
base::Json toJson(const PlayerEntry& player);
base::Json toJson(const Card& card);
base::Json toJson(const WordRecord& record);
base::Json toJson(const LastAction& action);
std::string roomToText(const Room& room);
/// What a list of matches shows of a room: all but its cards, piles, powers and what only a match reads.
base::Json listingOf(const Room& room);

}  // namespace quillori::rules
