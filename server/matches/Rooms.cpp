#include "server/matches/Rooms.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"
#include "server/KeptAnswers.hpp"
#include "server/economy/Wallet.hpp"
#include "server/matches/RandomPool.hpp"

namespace quillori::server {
namespace {

using namespace std::chrono_literals;
using rules::Room;

/// Which of the lobby's lists a room is in for each of its players, as its `stage` tells.
std::string_view stageOf(const Room& room) {
  if (room.isOpen()) return isAnnounced(room) ? "open" : "unannounced";
  if (!isAnnounced(room)) return "withdrawn";
  const bool creatorSaw = room.player(room.creatorId).hasSeenEnd;
  const bool invitedSaw = room.opponentOf(room.creatorId).hasSeenEnd;
  if (!room.completed || (creatorSaw && invitedSaw)) return "over";
  if (creatorSaw || invitedSaw) return creatorSaw ? "seen by creator" : "seen by invited";
  return "completed";
}

/// A damaged record is the server's fault, and must not be reported as the caller's.
Room readStored(const std::string& record) try {
  return rules::roomFromText(record);
} catch (const base::JsonError& error) {
  throw std::runtime_error(std::string("a stored room is damaged: ") + error.what());
}

/// The listing as it is stored: in place of `lastPuff`, each player has the time (in seconds since 1970) of
/// the later of the last move and the last poke, from which the hours are counted as it is listed.
std::string storedListingOf(const Room& room) {
  Json listing = rules::listingOf(room);
  for (std::size_t seat = 0; seat < room.players.size(); ++seat) {
    const auto* poke = std::get_if<base::Date>(&room.players[seat].lastPoke);
    const base::Date latest = poke ? std::max(*poke, room.lastMove) : room.lastMove;
    listing["players"][seat]["lastPuff"] = latest.time.time_since_epoch().count();
  }
  return base::toText(listing);
}

}  // namespace

void dealClosedCardsAfresh(base::Random& random, Room& room) {
  std::vector<rules::Card*> closed;
  for (rules::Card& card : room.cards) {
    if (!card.isOpen) closed.push_back(&card);
  }
  for (std::size_t place = closed.size(); place > 1; --place) {
    rules::Card& one = *closed[place - 1];
    rules::Card& other = *closed[random.below(place)];
    std::swap(one.letter, other.letter);
    std::swap(one.value, other.value);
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
  return room.is_string() ? base::parseJson(room.get_ref<const std::string&>(), "room") : room;
}

JsonText saveRoom(Call& call, Room& room) {
  // A room stays once it is over, so a player who opens and resigns match after match fills the disk.
  if (!call.db.number("SELECT 1 FROM rooms WHERE id = ?", {room.id}) &&
      !call.state.newRooms.take(call.player, call.now)) {
    throw Failure(kTooManyRequests, "you are opening matches too fast: wait a minute");
  }
  dealClosedCardsAfresh(call.state.chance.fresh(), room);
  room.closedCount = room.closedCards();
  auto record = JsonText::verbatim(rules::roomToText(room));
  call.db.change(
      "INSERT INTO rooms (id, creator, invited, stage, last_move, record, listing) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
      "ON CONFLICT (id) DO UPDATE SET stage = ?4, last_move = ?5, record = ?6, listing = ?7",
      {room.id, room.creatorId, room.opponentOf(room.creatorId).playerId, stageOf(room),
       room.lastMove.time.time_since_epoch().count(), record.text(), storedListingOf(room)});
  followRandomRoom(call, room);
  if (!room.isOpen()) {
    for (const rules::PlayerEntry& player : room.players)
      forgetPowersOfRoom(call, room.id, player.playerId);
  }
  call.state.rooms.remember(room, record.text());
  notePlaying(call, room.id);
  return record;
}

base::Date nextMoveDate(const Call& call, const Room& room) {
  return {std::max(call.date().time, room.lastMove.time + 1s)};
}

bool isAnnounced(const Room& room) {
  const rules::Action last = room.lastAction.kind;
  const bool isFirstTurn = last == rules::Action::None || last == rules::Action::SuperSwap;
  return !isFirstTurn || !room.opponentOf(room.creatorId).isInvited;
}

std::chrono::hours hoursSincePoke(const Room& room, const rules::PlayerEntry& player, base::Date now) {
  const auto* poke = std::get_if<base::Date>(&player.lastPoke);
  const base::Date latest = poke ? std::max(*poke, room.lastMove) : room.lastMove;
  return std::max(0h, std::chrono::floor<std::chrono::hours>(now.time - latest.time));
}

JsonText listedForm(Room room, base::Date now) {
  for (rules::PlayerEntry& player : room.players) {
    player.lastPoke = hoursSincePoke(room, player, now);
  }
  return JsonText::verbatim(rules::roomToText(room));
}

namespace {

/// A stored listing, with its place in the order of the lists.
struct Listing {
  std::string text;
  std::int64_t lastMove = 0;
  std::int64_t rowid = 0;
};

/// Reads rows of `listing`, `last_move` and `rowid`. A room whose record was written by another hand since it
/// was stored has no listing, and is listed from its record.
void readListings(Database& db, Database::Rows rows, std::vector<Listing>& listings) {
  std::vector<std::size_t> unlisted;
  while (rows.next()) {
    if (rows.text(0).empty()) unlisted.push_back(listings.size());
    listings.push_back({rows.text(0), rows.number(1), rows.number(2)});
  }
  for (const std::size_t index : unlisted) {
    try {
      listings[index].text = storedListingOf(
          readStored(*db.text("SELECT record FROM rooms WHERE rowid = ?", {listings[index].rowid})));
    } catch (const std::runtime_error&) {
      // Left empty, it is reported as damaged.
    }
  }
}

bool isNewerFirst(const Listing& one, const Listing& other) {
  return std::tie(one.lastMove, one.rowid) > std::tie(other.lastMove, other.rowid);
}

constexpr std::string_view kPuffKey = "\"lastPuff\":";

/// The listing's wire form, with each player's `lastPuff` counted in whole hours until now. The key cannot
/// stand in a text, whose quotes are escaped, so each of its two places is a player's.
std::optional<JsonText> wireFormOf(const std::string& stored, base::Date now) {
  std::string wire;
  std::size_t copied = 0;
  int players = 0;
  for (auto key = stored.find(kPuffKey); key != std::string::npos; key = stored.find(kPuffKey, copied)) {
    const std::size_t value = key + kPuffKey.size();
    std::int64_t since = 0;
    const auto [end, error] = std::from_chars(stored.data() + value, stored.data() + stored.size(), since);
    if (error != std::errc()) return std::nullopt;
    const auto hours = std::chrono::floor<std::chrono::hours>(
        now.time - std::chrono::sys_seconds(std::chrono::seconds(since)));
    wire.append(stored, copied, value - copied)
        .append(std::to_string(std::max<std::int64_t>(0, hours.count())));
    copied = static_cast<std::size_t>(end - stored.data());
    ++players;
  }
  if (players != 2 || !stored.starts_with('{')) return std::nullopt;
  wire.append(stored, copied);
  return JsonText::verbatim(std::move(wire));
}

}  // namespace

LobbyLists lobbyListsOf(Database& db, const std::string& player, int over, base::Date now) {
  std::vector<Listing> running;
  readListings(
      db,
      db.query("SELECT listing, last_move, rowid FROM rooms "
               "WHERE (creator = ?1 AND stage IN ('unannounced', 'open', 'completed', 'seen by invited')) "
               "OR (invited = ?1 AND stage IN ('open', 'completed', 'seen by creator'))",
               {player}),
      running);
  // Along the indexes, newest first, so that a long history costs nothing.
  std::vector<Listing> ended;
  for (const auto& [seat, stage] : {std::pair("creator", "seen by creator"), std::pair("creator", "over"),
                                    std::pair("creator", "withdrawn"),
                                    std::pair("invited", "seen by invited"), std::pair("invited", "over")}) {
    readListings(
        db,
        db.query(fmt::format("SELECT listing, last_move, rowid FROM rooms WHERE {} = ? AND stage = ? "
                             "ORDER BY last_move DESC, rowid DESC LIMIT ?",
                             seat),
                 {player, stage, over}),
        ended);
  }
  std::ranges::sort(running, isNewerFirst);
  std::ranges::sort(ended, isNewerFirst);
  LobbyLists lists;
  for (auto [listings, wire] : {std::pair(&running, &lists.running), std::pair(&ended, &lists.ended)}) {
    for (const Listing& listed : *listings) {
      // One damaged room must not cost the player the others.
      if (auto form = wireFormOf(listed.text, now)) {
        wire->push_back(std::move(*form));
      } else {
        fmt::print(stderr, "quillori-server: a room of {} is left out of the lists: its listing is damaged\n",
                   player);
      }
      if (wire == &lists.ended && std::ssize(*wire) == over) break;
    }
  }
  return lists;
}

void fillMissingListings(Database& db) {
  db.transact([&] {
    std::vector<std::tuple<std::string, std::string, std::string>> listings;
    auto rows = db.query("SELECT id, record FROM rooms WHERE listing IS NULL");
    while (rows.next()) {
      try {
        const Room room = readStored(rows.text(1));
        listings.emplace_back(rows.text(0), storedListingOf(room), std::string(stageOf(room)));
      } catch (const std::runtime_error& error) {
        fmt::print(stderr, "quillori-server: room {} cannot be listed: {}\n", rows.text(0), error.what());
      }
    }
    // Earlier versions told apart fewer stages.
    for (const auto& [id, listing, stage] : listings) {
      db.change("UPDATE rooms SET listing = ?, stage = ? WHERE id = ?", {listing, stage, id});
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
