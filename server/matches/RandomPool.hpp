#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rules/Room.hpp"
#include "server/Call.hpp"

// The players from whom random opponents are drawn.
//
// A player joins the pool when signing in, with the address signed in from, and stays for a week after the
// latest sign-in. An address keeps at most kPoolPlacesPerAddress players in it, those who signed in last, so
// that a burst of sign-ins from one address cannot fill it. A draw takes a random place, which is one look-up
// whatever the pool holds, and passes over:
// - a player who has yet to make a first move in an open match that a random draw gave them;
// - a player on whose move an open random match has waited for more than kRandomMoveWait, who also leaves the
//   pool until a later sign-in finds them no longer waited on;
// - a player whose address, where they were drawn from, has kPoolPlacesPerAddress open matches that wait on
//   the first moves of its players, so that fresh accounts signing in there one after another do not take a
//   match each.
// A match holds these only while it is open: once it ends, whoever ended it, it is forgotten, so that the
// player who drew can put nobody out of the pool by resigning. Only one who had let it wait on their move for
// more than kRandomMoveWait leaves the pool then, as the next draw would have had them leave. So an account
// that never moves takes at most one match at a time, and one address holds at most a few open matches of
// others that wait on it. A match that the caller opens with the player whom their latest draw offered (see
// RandomOffers) is a drawn match, as one that the draw made itself is.
namespace quillori::server {

inline constexpr int kPoolPlacesPerAddress = 3;
inline constexpr std::chrono::hours kRandomMoveWait{24};
inline constexpr std::chrono::days kPoolStay{7};

/// The statements of a draw and of what keeps the pool, each served by an index.
namespace pool {
inline constexpr std::string_view kSize = "SELECT coalesce(max(place) + 1, 0) FROM random_pool";
inline constexpr std::string_view kAt = "SELECT player, joined, address FROM random_pool WHERE place = ?";
inline constexpr std::string_view kPlaceOf = "SELECT place FROM random_pool WHERE player = ?";
inline constexpr std::string_view kLeave = "DELETE FROM random_pool WHERE player = ?";
inline constexpr std::string_view kMove = "UPDATE random_pool SET place = ? WHERE place = ?";
inline constexpr std::string_view kRejoin = "UPDATE random_pool SET address = ?, joined = ? WHERE player = ?";
inline constexpr std::string_view kJoin =
    "INSERT INTO random_pool (player, place, address, joined) VALUES (?, ?, ?, ?)";
inline constexpr std::string_view kCrowded =
    "SELECT player FROM random_pool WHERE address = ?1 AND player != ?2 ORDER BY joined DESC LIMIT -1 OFFSET "
    "?3";
inline constexpr std::string_view kWaitedOnTooLong =
    "SELECT 1 FROM random_rooms WHERE waiting_on = ? AND since < ? LIMIT 1";
inline constexpr std::string_view kOwesAFirstMove =
    "SELECT 1 FROM random_rooms WHERE drawn = ? AND answered = 0 LIMIT 1";
inline constexpr std::string_view kFollow =
    "UPDATE random_rooms SET waiting_on = ?2, since = ?3, "
    "answered = answered OR (drawn = ?4 AND ?5 > 0) OR (drawn = ?6 AND ?7 > 0) WHERE room = ?1";
/// A row when the address's drawn players owe more than ?2 first moves.
inline constexpr std::string_view kAddressOwes =
    "SELECT 1 FROM random_rooms WHERE address = ?1 AND answered = 0 LIMIT 1 OFFSET ?2";
inline constexpr std::string_view kNote =
    "INSERT INTO random_rooms (room, drawn, answered, waiting_on, since, address) VALUES (?1, ?2, 0, ?3, ?4, "
    "coalesce((SELECT address FROM random_pool WHERE player = ?2), ''))";
/// Whom the room has waited on since before ?2, if anyone.
inline constexpr std::string_view kWaitedOnBefore =
    "SELECT waiting_on FROM random_rooms WHERE room = ?1 AND since < ?2";
inline constexpr std::string_view kForget = "DELETE FROM random_rooms WHERE room = ?";
inline constexpr std::string_view kAll[] = {kSize,        kAt,   kPlaceOf, kLeave,           kMove,
                                            kRejoin,      kJoin, kCrowded, kWaitedOnTooLong, kOwesAFirstMove,
                                            kAddressOwes, kNote, kFollow,  kWaitedOnBefore,  kForget};
}  // namespace pool

/// Puts the call's signed-in player in the pool, unless a random match has waited on them too long.
void joinRandomPool(Call& call, const std::string& player);

/// A player for the caller to play: never the caller, and only one for whom `canPlay` holds. Nothing when
/// the pool offers none.
std::optional<std::string> drawRandomOpponent(Call& call,
                                              const std::function<bool(const std::string&)>& canPlay);

/// Marks a room just made by a random draw of `drawn`.
void noteRandomRoom(Call& call, const rules::Room& room, const std::string& drawn);
/// Keeps up with a room that the call stores: whose move it waits on and whether its drawn player has moved,
/// until it ends.
void followRandomRoom(Call& call, const rules::Room& room);

}  // namespace quillori::server
