#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "server/JsonText.hpp"

namespace quillori::server {

/// The relay: rooms in which the players of a match tell each other to look again. They live in memory,
/// and a room ends with its last member. Who may join is the caller's to check.
class Relay {
 public:
  /// One stay of one player in a room. The token keeps a late call of an earlier stay from touching the
  /// present one.
  struct Membership {
    std::string room;
    std::string player;
    std::string token;
  };

  struct Welcome {
    std::vector<std::string> actors;
    std::map<std::string, std::string> properties;
  };

  struct Events {
    std::int64_t cursor = 0;
    std::vector<JsonText> events;
  };

  static std::string topicOf(const std::string& room) { return "relay " + room; }

  /// The stays of one player in one room at once, one for each of their devices; a further one ends the
  /// stay that has been silent longest.
  static constexpr std::size_t kMaxStays = 4;

  /// Creates the room when it is missing. Each of a player's devices has a stay of its own.
  Welcome join(const Membership& membership);
  void leave(const Membership& membership);
  /// These two throw a Failure when the membership has ended.
  void set(const Membership& membership, const std::string& name, const std::string& value);
  /// Sets a property for whoever is in the room, as the server itself. False when nobody is there, which
  /// leaves no room behind.
  bool announce(const std::string& room, const std::string& name, const std::string& value);
  Events eventsAfter(const Membership& membership, std::int64_t cursor);
  void dropSilent(std::chrono::steady_clock::time_point now);

 private:
  struct Member {
    std::string player;
    std::chrono::steady_clock::time_point lastPoll;
    std::int64_t lastNumber = 0;
    /// The events not known to have arrived; the last is number `lastNumber`.
    std::deque<JsonText> events;
  };

  struct Room {
    /// By their tokens.
    std::map<std::string, Member> members;
    std::map<std::string, std::string> properties;

    /// Tells every member but the one with the token `sender`.
    void tellOthers(const std::string& sender, const JsonText& event);
    /// Whether the property is new or has changed.
    bool change(const std::string& name, const std::string& value);
  };

  Room* findRoom(const Membership& membership);
  Room& roomOf(const Membership& membership);

  std::map<std::string, Room> rooms_;
};

}  // namespace quillori::server
