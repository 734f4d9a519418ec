#include "server/matches/Rooms.hpp"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"
#include "server/economy/Wallet.hpp"

namespace quillori::server {
namespace {

using namespace std::chrono_literals;
using rules::Room;

std::string_view stageOf(const Room& room) {
  if (room.isOpen()) return isAnnounced(room) ? "open" : "unannounced";
  const bool seenByBoth = std::ranges::all_of(room.players, &rules::PlayerEntry::isFinishAnim);
  return room.completed && !seenByBoth ? "completed" : "over";
}

/// A damaged record is the server's fault, and must not be reported as the caller's.
Room readStored(const std::string& record) try {
  return rules::roomFromText(record);
} catch (const rules::JsonError& error) {
  throw std::runtime_error(std::string("a stored room is damaged: ") + error.what());
}

/// The listing as it is stored: in place of `lastPuff`, each player has the time (in seconds since 1970) of
/// the later of the last move and the last poke, from which the hours are counted as it is listed.
std::string storedListingOf(const Room& room) {
  Json listing = rules::listingOf(room);
  for (std::size_t seat = 0; seat < room.players.size(); ++seat) {
    const auto* poke = std::get_if<rules::Date>(&room.players[seat].lastPuff);
    const rules::Date latest = poke ? std::max(*poke, room.lastMove) : room.lastMove;
    listing["players"][seat]["lastPuff"] = latest.time.time_since_epoch().count();
  }
  return rules::toText(listing);
}

}  // namespace

void dealClosedCardsAfresh(rules::Random& random, Room& room) {
  std::vector<rules::Card*> closed;
  for (rules::Card& card : room.cards) {
    if (!card.isOpen) closed.push_back(&card);
  }
  for (std::size_t place = closed.size(); place > 1; --place) {
    rules::Card& one = *closed[place - 1];
    rules::Card& other = *closed[random.below(place)];
    std::swap(one.letter, other.letter);
    std::swap(one.point, other.point);
    std::swap(one.isWild, other.isWild);
  }
}

std::optional<JsonText> findRecord(Call& call, const std::string& id) {
  auto record =
      call.db.text("SELECT record FROM rooms WHERE id = ? AND ? IN (creator, invited)", {id, call.player});
  if (record) notePlaying(call, id);
  return record ? std::optional(JsonText::verbatim(std::move(*record))) : std::nullopt;
}

std::optional<Room> findRoom(Call& call, const std::string& id) {
  const auto record = findRecord(call, id);
  if (!record) return std::nullopt;
  const Room* known = call.state.rooms.find(id, record->text());
  return known ? *known : readStored(record->text());
}

Room requireRoom(Call& call) {
  auto room = findRoom(call, call.params["roomid"].text());
  if (!room) throw Failure(kRoomNotFound, "you play in no such room");
  return std::move(*room);
}

Json sentRoom(const Call& call) {
  const Json& room = call.params["room"].json();
  return room.is_string() ? rules::parseJson(room.get_ref<const std::string&>(), "room") : room;
}

JsonText saveRoom(Call& call, Room& room) {
  // A room stays once it is over, so a player who opens and resigns match after match fills the disk.
  if (!call.db.number("SELECT 1 FROM rooms WHERE id = ?", {room.id}) &&
      !call.state.newRooms.take(call.player, call.now)) {
    throw Failure(kTooManyRequests, "you are opening matches too fast: wait a minute");
  }
  dealClosedCardsAfresh(call.state.chance.fresh(), room);
  room.cardLeft = room.closedCards();
  auto record = JsonText::verbatim(rules::roomToText(room));
  call.db.change(
      "INSERT INTO rooms (id, creator, invited, stage, last_move, record, listing) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
      "ON CONFLICT (id) DO UPDATE SET stage = ?4, last_move = ?5, record = ?6, listing = ?7",
      {room.id, room.admin, room.opponentOf(room.admin).PlayFabId, stageOf(room),
       room.lastMove.time.time_since_epoch().count(), record.text(), storedListingOf(room)});
  call.state.rooms.remember(room, record.text());
  notePlaying(call, room.id);
  return record;
}

rules::Date nextMoveDate(const Call& call, const Room& room) {
  return {std::max(call.date().time, room.lastMove.time + 1s)};
}

bool isAnnounced(const Room& room) {
  const rules::Action last = room.lastAction.id;
  const bool isFirstTurn = last == rules::Action::None || last == rules::Action::SuperSwap;
  return !isFirstTurn || !room.opponentOf(room.admin).invitation;
}

std::chrono::hours hoursSincePoke(const Room& room, const rules::PlayerEntry& player, rules::Date now) {
  const auto* poke = std::get_if<rules::Date>(&player.lastPuff);
  const rules::Date latest = poke ? std::max(*poke, room.lastMove) : room.lastMove;
  return std::max(0h, std::chrono::floor<std::chrono::hours>(now.time - latest.time));
}

JsonText listedForm(Room room, rules::Date now) {
  for (rules::PlayerEntry& player : room.players) {
    player.lastPuff = hoursSincePoke(room, player, now);
  }
  return JsonText::verbatim(rules::roomToText(room));
}

namespace {

/// A stored listing, with its place in the order of the lists.
struct Listing {
  Json listing;
  std::int64_t lastMove = 0;
  std::int64_t rowid = 0;
};

/// Reads the rows of `listing`, `last_move` and `rowid`, leaving out those that are damaged.
void readListings(Database::Rows rows, const std::string& player, std::vector<Listing>& listings) {
  while (rows.next()) {
    // One damaged room must not cost the player the others.
    try {
      Json listing = Json::parse(rows.text(0));
      if (!listing.at("players").is_array() || listing["players"].size() != 2)
        throw std::runtime_error("no players");
      listings.push_back({std::move(listing), rows.number(1), rows.number(2)});
    } catch (const std::exception& error) {
      fmt::print(stderr, "quillori-server: a room of {} is left out of the lists: {}\n", player,
                 error.what());
    }
  }
}

bool isNewerFirst(const Listing& one, const Listing& other) {
  return std::tie(one.lastMove, one.rowid) > std::tie(other.lastMove, other.rowid);
}

bool isSet(const Json& flag) {
  return flag.is_number() ? flag.get<int>() != 0 : flag.is_boolean() && flag.get<bool>();
}

const Json& entryOf(const Json& listing, std::string_view player, bool isOwn) {
  const Json& players = listing.at("players");
  return (players[0].at("PlayFabId") == player) == isOwn ? players[0] : players[1];
}

/// `isAnnounced`, read from a listing.
bool isAnnouncedListing(const Json& listing) {
  const int last = listing.at("lastAction").at("id").get<int>();
  const bool isFirstTurn =
      last == static_cast<int>(rules::Action::None) || last == static_cast<int>(rules::Action::SuperSwap);
  return !isFirstTurn ||
         !isSet(entryOf(listing, listing.at("admin").get_ref<const std::string&>(), false).at("invitation"));
}

/// The listing's wire form, with each player's `lastPuff` counted in whole hours until now.
JsonText wireFormOf(Json& listing, rules::Date now) {
  for (Json& player : listing["players"]) {
    const auto since =
        now.time - std::chrono::sys_seconds(std::chrono::seconds(player.at("lastPuff").get<std::int64_t>()));
    player["lastPuff"] = std::max<std::int64_t>(0, std::chrono::floor<std::chrono::hours>(since).count());
  }
  return JsonText::verbatim(rules::toText(listing));
}

}  // namespace

LobbyLists lobbyListsOf(Database& db, const std::string& player, int over, rules::Date now) {
  std::vector<Listing> listings;
  readListings(db.query("SELECT listing, last_move, rowid FROM rooms "
                        "WHERE (creator = ?1 AND stage IN ('open', 'unannounced', 'completed')) "
                        "OR (invited = ?1 AND stage IN ('open', 'completed'))",
                        {player}),
               player, listings);
  // Along the indexes, newest first, so that a long history costs nothing.
  std::vector<Listing> ended;
  for (const char* seat : {"creator", "invited"}) {
    readListings(
        db.query(fmt::format("SELECT listing, last_move, rowid FROM rooms WHERE {} = ? AND stage = 'over' "
                             "ORDER BY last_move DESC, rowid DESC LIMIT ?",
                             seat),
                 {player, over}),
        player, ended);
  }
  std::ranges::sort(ended, isNewerFirst);
  ended.resize(std::min<std::size_t>(ended.size(), over));
  listings.insert(listings.end(), std::make_move_iterator(ended.begin()),
                  std::make_move_iterator(ended.end()));
  std::ranges::sort(listings, isNewerFirst);

  LobbyLists lists;
  for (Listing& listed : listings) {
    try {
      const Json& room = listed.listing;
      if (room.at("admin") != player && !isAnnouncedListing(room)) continue;
      const bool isOpen =
          !isSet(room.at("completed")) && !isSet(room.at("resigned")) && !isSet(room.at("rejected"));
      if (isOpen || (isSet(room.at("completed")) && !isSet(entryOf(room, player, true).at("isFinishAnim")))) {
        lists.running.push_back(wireFormOf(listed.listing, now));
      } else if (std::ssize(lists.ended) < over) {
        lists.ended.push_back(wireFormOf(listed.listing, now));
      }
    } catch (const std::exception& error) {
      fmt::print(stderr, "quillori-server: a room of {} is left out of the lists: {}\n", player,
                 error.what());
    }
  }
  return lists;
}

void fillMissingListings(Database& db) {
  db.transact([&] {
    std::vector<std::pair<std::string, std::string>> listings;
    auto rows = db.query("SELECT id, record FROM rooms WHERE listing IS NULL");
    while (rows.next()) {
      try {
        listings.emplace_back(rows.text(0), storedListingOf(readStored(rows.text(1))));
      } catch (const std::runtime_error& error) {
        fmt::print(stderr, "quillori-server: room {} cannot be listed: {}\n", rows.text(0), error.what());
      }
    }
    for (const auto& [id, listing] : listings) {
      db.change("UPDATE rooms SET listing = ? WHERE id = ?", {listing, id});
    }
  });
}

std::int64_t countOpenGames(Database& db, const std::string& player) {
  return *db.number(
      "SELECT count(*) FROM rooms "
      "WHERE (creator = ?1 AND stage IN ('open', 'unannounced')) OR (invited = ?1 AND stage = 'open')",
      {player});
}

}  // namespace quillori::server
