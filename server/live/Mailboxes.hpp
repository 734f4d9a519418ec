#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/JsonText.hpp"

namespace quillori::server {

/// The push notifications that wait for the devices that are listening, a mailbox for each device of a
/// player, so that one device's poll takes nothing from another's. A notification stays until a poll's cursor
/// shows that it arrived, so a lost reply loses none. Nothing is kept for a game that is not running.
class Mailboxes {
 public:
  struct Collection {
    std::string cursor;
    std::vector<JsonText> notifications;
  };

  /// The devices of one player that a player keeps listening at once; a further one takes the place of the
  /// one that has been silent longest.
  static constexpr std::size_t kMaxDevices = 8;

  Mailboxes();

  static std::string topicOf(const std::string& player) { return "push " + player; }

  /// The devices of `player` that are listening. A game that names no device has the device "".
  std::vector<std::string> devicesOf(const std::string& player) const;
  void deliver(const std::string& player, const std::string& device, JsonText notification);
  /// What came to `device` after `cursor`. Without one the device begins to listen afresh.
  Collection collect(const std::string& player, const std::string& device,
                     const std::optional<std::string>& cursor);
  void dropSilent(std::chrono::steady_clock::time_point now);

 private:
  struct Box {
    std::deque<std::pair<std::uint64_t, JsonText>> waiting;
    std::chrono::steady_clock::time_point lastPoll;
  };
  using Devices = std::map<std::string, Box>;

  std::uint64_t numberIn(const std::string& cursor) const;

  /// Begins every cursor, to tell it from one handed out before a restart.
  std::string run_;
  std::uint64_t lastNumber_ = 0;
  std::map<std::string, Devices> boxes_;
};

}  // namespace quillori::server
