/*
 * Keeps a queue of events and a running number for each stay in a room, so that a poll can go on
 * where the last one ended. Joining, setting and announcing add to the queues of the other
 * members, and a poll trims the caller's own queue by the cursor it brings. Setting and polling
 * need a stay that is still there, while leaving without one does nothing. A room appears with a
 * join and goes when leave or dropSilent takes its last member.
 */
#include "server/live/Relay.hpp"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "server/Failure.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kMaxEvents = 32;
constexpr std::size_t kMaxProperties = 16;
constexpr std::chrono::seconds kSilenceLimit{35};

}  // namespace

void Relay::Room::tellOthers(const std::string& sender, const JsonText& event) {
  for (auto& [token, member] : members) {
    if (token == sender) continue;
    // A full queue loses its oldest event, yet lastNumber still goes up. The queue therefore holds
    // the numbers lastNumber - size + 1 to lastNumber without a gap, which eventsAfter relies on.
    if (member.events.size() == kMaxEvents) member.events.pop_front();
    member.events.push_back(event);
    ++member.lastNumber;
  }
}

Relay::Welcome Relay::join(const Membership& membership) {
  Room& room = rooms_[membership.room];
  const auto isTheirs = [&](const auto& entry) { return entry.second.player == membership.player; };
  // Counted before the new stay goes in, so a player with four stays loses one and has four again.
  if (std::ranges::count_if(room.members, isTheirs) >= std::ptrdiff_t{kMaxStays}) {
    auto oldest = room.members.end();
    for (auto stay = room.members.begin(); stay != room.members.end(); ++stay) {
      if (isTheirs(*stay) &&
          (oldest == room.members.end() || stay->second.lastPoll < oldest->second.lastPoll))
        oldest = stay;
    }
    room.members.erase(oldest);
  }
  // Joining counts as a poll; otherwise dropSilent could end the stay before its first one.
  room.members[membership.token] = {membership.player, std::chrono::steady_clock::now()};
  room.tellOthers(membership.token, Json{{"type", "join"}, {"PlayFabId", membership.player}});

  // A set, because a player with two devices has two members here but is one actor.
  std::set<std::string> actors;
  for (const auto& [token, member] : room.members) {
    actors.insert(member.player);
  }
  return {.actors = {actors.begin(), actors.end()}, .properties = room.properties};
}

void Relay::leave(const Membership& membership) {
  Room* room = findRoom(membership);
  if (!room) return;
  room->members.erase(membership.token);
  if (room->members.empty()) rooms_.erase(membership.room);
}

bool Relay::Room::change(const std::string& name, const std::string& value) {
  const auto known = properties.find(name);
  // Only a new name can meet the limit; a known one can still change in a full room.
  if (known == properties.end()) {
    if (properties.size() == kMaxProperties)
      throw Failure(kInvalidParams, "the room has too many properties");
  } else if (known->second == value) {
    return false;
  }
  properties[name] = value;
  return true;
}

void Relay::set(const Membership& membership, const std::string& name, const std::string& value) {
  Room& room = roomOf(membership);
  if (room.change(name, value)) {
    room.tellOthers(membership.token,
                    Json{{"type", "properties"}, {"properties", Json::object({{name, value}})}});
  }
}

bool Relay::announce(const std::string& id, const std::string& name, const std::string& value) {
  const auto room = rooms_.find(id);
  if (room == rooms_.end()) return false;
  // A full room has no place for it, and its members are told nothing.
  const bool fits = room->second.properties.size() < kMaxProperties || room->second.properties.contains(name);
  if (fits && room->second.change(name, value)) {
    room->second.tellOthers({}, Json{{"type", "properties"}, {"properties", Json::object({{name, value}})}});
  }
  return true;
}

Relay::Events Relay::eventsAfter(const Membership& membership, std::int64_t cursor) {
  Member& member = roomOf(membership).members.at(membership.token);
  member.lastPoll = std::chrono::steady_clock::now();
  // The first queued event has the number lastNumber - size + 1, and those up to the cursor have
  // arrived. With lastNumber 5, three events and cursor 4, numbers 3 and 4 go and 5 stays. What is
  // returned stays queued until a later cursor covers it, so a lost answer can be asked for again.
  while (!member.events.empty() && member.lastNumber - std::ssize(member.events) < cursor) {
    member.events.pop_front();
  }
  return {member.lastNumber, {member.events.begin(), member.events.end()}};
}

void Relay::dropSilent(std::chrono::steady_clock::time_point now) {
  for (auto& [name, room] : rooms_) {
    std::erase_if(room.members,
                  [&](const auto& entry) { return now - entry.second.lastPoll > kSilenceLimit; });
  }
  std::erase_if(rooms_, [](const auto& entry) { return entry.second.members.empty(); });
}

Relay::Room* Relay::findRoom(const Membership& membership) {
  const auto room = rooms_.find(membership.room);
  if (room == rooms_.end()) return nullptr;
  const auto member = room->second.members.find(membership.token);
  // A token counts only together with the player who joined with it.
  const bool isMember = member != room->second.members.end() && member->second.player == membership.player;
  return isMember ? &room->second : nullptr;
}

Relay::Room& Relay::roomOf(const Membership& membership) {
  Room* room = findRoom(membership);
  if (!room) throw Failure(kNotInRoom, "join the room first");
  return *room;
}

}  // namespace quillori::server
