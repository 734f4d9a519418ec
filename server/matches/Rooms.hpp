#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/Room.hpp"
#include "server/Call.hpp"

// The stored rooms. A caller only ever finds those in which they play.
namespace quillori::server {

/// The room as it is stored, which is also its wire form.
std::optional<JsonText> findRecord(Call& call, const std::string& id);
std::optional<rules::Room> findRoom(Call& call, const std::string& id);
/// The room that the call names in `roomid`. Throws a Failure when there is none.
rules::Room requireRoom(Call& call);
/// The call's `room` parameter, which may be an object or its JSON text.
Json sentRoom(const Call& call);

/// Deals the cards that are still closed in a fresh order among their places, so that a room that a player
/// has read never tells what comes next: done as a room is stored, and again before its turn deals from it.
/// How many there are, and of which letters, stays as it was.
void dealClosedCardsAfresh(base::Random& random, rules::Room& room);

/// Stores a new or changed room, with its `cardLeft` brought up to date and its closed cards in a fresh
/// order, and returns its wire form.
JsonText saveRoom(Call& call, rules::Room& room);

/// The `lastMove` of a change made now: always later than the last, so that a comparison shows the change.
base::Date nextMoveDate(const Call& call, const rules::Room& room);

/// Whether the invited player knows of the room, which they do from the end of the creator's first turn.
bool isAnnounced(const rules::Room& room);

/// The time since the last move or since `player` was last poked, whichever was later.
std::chrono::hours hoursSincePoke(const rules::Room& room, const rules::PlayerEntry& player, base::Date now);
/// The wire form for the lobby's lists and for pushes, in which `lastPuff` is a number of hours.
JsonText listedForm(rules::Room room, base::Date now);

/// The lobby's lists of the player's rooms, newest first, each in the form that the lobby shows (a listing):
/// those that are open or whose end the player has yet to see, and of the others the latest `over`. They are
/// read from the listings kept beside the rooms' records.
struct LobbyLists {
  std::vector<JsonText> running;
  std::vector<JsonText> ended;
};
LobbyLists lobbyListsOf(Database& db, const std::string& player, int over, base::Date now);
/// Makes the listings that rooms stored by earlier versions lack.
void fillMissingListings(Database& db);
std::int64_t countOpenGames(Database& db, const std::string& player);

}  // namespace quillori::server
