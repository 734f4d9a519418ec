#include "server/matches/RandomPool.hpp"

#include <algorithm>
#include <vector>

namespace quillori::server {
namespace {

/// How many places a draw looks at before it gives up. A pool so small that all its places are fewer is
/// looked through whole, so that a draw never misses the one player it has.
constexpr std::size_t kPlacesTried = 16;

bool isWaitedOnTooLong(Call& call, const std::string& player) {
  return call.db.number(pool::kWaitedOnTooLong, {player, call.timestamp(-kRandomMoveWait)}).has_value();
}

bool owesAFirstMove(Call& call, const std::string& player) {
  return call.db.number(pool::kOwesAFirstMove, {player}).has_value();
}

/// Whether the drawn players of `address` owe first moves in as many open matches as it has places in the
/// pool.
bool addressOwesFirstMoves(Call& call, const std::string& address) {
  return call.db.number(pool::kAddressOwes, {address, kPoolPlacesPerAddress - 1}).has_value();
}

std::int64_t poolSize(Call& call) {
  return *call.db.number(pool::kSize);
}

/// The places stay numbered from 0 without a gap: the last one moves into the place that is left.
void leavePool(Call& call, const std::string& player) {
  const auto place = call.db.number(pool::kPlaceOf, {player});
  if (!place) return;
  const auto last = poolSize(call) - 1;
  call.db.change(pool::kLeave, {player});
  if (*place != last) call.db.change(pool::kMove, {*place, last});
}

}  // namespace

void joinRandomPool(Call& call, const std::string& player) {
  if (isWaitedOnTooLong(call, player)) return leavePool(call, player);
  const auto& address = call.request.address;
  if (!call.db.change(pool::kRejoin, {address, call.timestamp(), player})) {
    call.db.change(pool::kJoin, {player, poolSize(call), address, call.timestamp()});
  }
  auto crowded = call.db.query(pool::kCrowded, {address, player, kPoolPlacesPerAddress - 1});
  std::vector<std::string> evicted;
  while (crowded.next()) {
    evicted.push_back(crowded.text(0));
  }
  for (const auto& other : evicted) {
    leavePool(call, other);
  }
}

std::optional<std::string> drawRandomOpponent(Call& call,
                                              const std::function<bool(const std::string&)>& canPlay) {
  base::Random& chance = call.state.chance.fresh();
  struct Place {
    std::string player;
    std::int64_t joined;
    std::string address;
  };
  const auto playerAt = [&](std::int64_t place) {
    auto row = call.db.query(pool::kAt, {place});
    row.next();
    return Place{row.text(0), row.number(1), row.text(2)};
  };
  // Whether the player of this place may be offered; one who should not be in the pool any more leaves it.
  const auto isOffered = [&](const Place& place) {
    const auto& [player, joined, address] = place;
    if (player == call.player || owesAFirstMove(call, player) || addressOwesFirstMoves(call, address)) {
      return false;
    }
    if (joined < call.timestamp(-kPoolStay) || isWaitedOnTooLong(call, player)) {
      leavePool(call, player);
      return false;
    }
    return canPlay(player);
  };

  const auto size = poolSize(call);
  if (size <= static_cast<std::int64_t>(kPlacesTried)) {
    std::vector<Place> everyone;
    for (std::int64_t place = 0; place < size; ++place) {
      everyone.push_back(playerAt(place));
    }
    for (std::size_t left = everyone.size(); left > 1; --left) {
      std::swap(everyone[left - 1], everyone[chance.below(left)]);
    }
    for (const Place& place : everyone) {
      if (isOffered(place)) return place.player;
    }
    return std::nullopt;
  }
  for (std::size_t tried = 0; tried < kPlacesTried; ++tried) {
    const auto left = poolSize(call);
    if (left == 0) break;
    const Place place = playerAt(static_cast<std::int64_t>(chance.below(left)));
    if (isOffered(place)) return place.player;
  }
  return std::nullopt;
}

void noteRandomRoom(Call& call, const rules::Room& room, const std::string& drawn) {
  call.db.change(pool::kNote,
                 {room.id, drawn, room.playerToMove, room.lastMove.time.time_since_epoch().count()});
}

void followRandomRoom(Call& call, const rules::Room& room) {
  if (!room.isOpen()) {
    // Whoever ended it, it holds nobody any more; one who let it wait too long on their move leaves the pool
    // as a draw would have had them leave, unless they ended it themselves.
    const auto waitedOn = call.db.text(pool::kWaitedOnBefore, {room.id, call.timestamp(-kRandomMoveWait)});
    if (waitedOn && *waitedOn != call.player) leavePool(call, *waitedOn);
    call.db.change(pool::kForget, {room.id});
    return;
  }
  const rules::PlayerEntry& first = room.players[0];
  const rules::PlayerEntry& second = room.players[1];
  call.db.change(pool::kFollow,
                 {room.id, room.playerToMove, room.lastMove.time.time_since_epoch().count(), first.playerId,
                  std::int64_t{first.turnsTaken}, second.playerId, std::int64_t{second.turnsTaken}});
}

}  // namespace quillori::server
