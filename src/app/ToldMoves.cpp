/*
 * Keeps a list of the last move told of in each match, ordered from the longest ago to the latest.
 * A caller turns a room into a move, and noting it answers whether it is news while moving the
 * match to the end of the list. The list is written out as a JSON array and read back entry by
 * entry, in the same order, so the limit on matches still drops the oldest after a restart.
 */
#include "app/ToldMoves.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"

namespace quillori {

using base::Field;
using base::Json;

// Adds both players' turns, so 3 and 2 give 5. The action's text is compared too: the same total
// with another action counts as a different move.
ToldMoves::Move ToldMoves::moveOf(const rules::Room& room) {
  return {room.players[0].turnsTaken + room.players[1].turnsTaken,
          base::toText(rules::toJson(room.lastAction))};
}

bool ToldMoves::note(std::string_view playerId, std::string_view roomId, Move move) {
  const auto known = std::ranges::find_if(
      entries_, [&](const Entry& entry) { return entry.playerId == playerId && entry.roomId == roomId; });
  const bool isKnown = known != entries_.end();
  Entry entry{std::string(playerId), std::string(roomId), {}, {}};
  if (isKnown) {
    // Taking the old entry out whole carries its unknown fields over to the new place at the end.
    entry = std::move(*known);
    entries_.erase(known);
  }
  // Compared before the new move overwrites the old one.
  const bool wasTold = isKnown && entry.move == move;
  entry.move = std::move(move);
  entries_.push_back(std::move(entry));
  // One call adds at most one entry, so removing the front one is enough to get back to the limit.
  if (entries_.size() > kMaxMatches) entries_.erase(entries_.begin());
  return wasTold;
}

std::string ToldMoves::text() const {
  Json list = Json::array();
  for (const Entry& entry : entries_) {
    // The action is parsed back into JSON, so it nests as an object and not as a quoted string.
    // This needs every noted move to hold valid JSON text.
    list.push_back(entry.unknown.addedTo({{"player", entry.playerId},
                                          {"room", entry.roomId},
                                          {"turns", entry.move.turnsPlayed},
                                          {"action", Json::parse(entry.move.action)}}));
  }
  return base::toText(list);
}

ToldMoves ToldMoves::read(std::string_view text, std::vector<std::string>& dropped) {
  ToldMoves told;
  if (text.empty()) return told;
  // With exceptions off, malformed text gives a discarded value, which fails the array test below.
  const Json stored = Json::parse(text, nullptr, false);
  if (!stored.is_array()) {
    dropped.emplace_back("the moves told of are no list");
    return told;
  }
  for (const Field& entry : Field(stored, "toldMoves").list()) {
    // The try lies inside the loop, so one bad entry costs only itself.
    try {
      const Field action = entry["action"];
      if (!action.json().is_object()) action.fail("must be an object");
      told.entries_.push_back({entry["player"].text(),
                               entry["room"].text(),
                               {entry["turns"].integer({0, 1'000'000}), base::toText(action.json())},
                               entry.membersExcept({"player", "room", "turns", "action"})});
    } catch (const base::JsonError& error) {
      dropped.emplace_back(error.what());
    }
  }
  if (told.entries_.size() > kMaxMatches) {
    dropped.push_back(fmt::format("{} more matches than are kept", told.entries_.size() - kMaxMatches));
    // The front holds the oldest: of 103 entries the first 3 go.
    told.entries_.erase(told.entries_.begin(), told.entries_.end() - kMaxMatches);
  }
  return told;
}

}  // namespace quillori
