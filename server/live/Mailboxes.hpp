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

/// The push notifications that wait for the players who are listening. A notification stays until a poll's
/// cursor shows that it arrived, so a lost reply loses none. Nothing is kept for a game that is not running.
class Mailboxes {
 public:
  struct Collection {
    std::string cursor;
    std::vector<JsonText> notifications;
  };

  Mailboxes();

  static std::string topicOf(const std::string& player) { return "push " + player; }

  bool isListening(const std::string& player) const { return boxes_.contains(player); }
  void deliver(const std::string& player, JsonText notification);
  /// What came after `cursor`. Without one the player begins to listen afresh.
  Collection collect(const std::string& player, const std::optional<std::string>& cursor);
  void dropSilent(std::chrono::steady_clock::time_point now);

 private:
  struct Box {
    std::deque<std::pair<std::uint64_t, JsonText>> waiting;
    std::chrono::steady_clock::time_point lastPoll;
  };

  std::uint64_t numberIn(const std::string& cursor) const;

  /// Begins every cursor, to tell it from one handed out before a restart.
  std::string run_;
  std::uint64_t lastNumber_ = 0;
  std::map<std::string, Box> boxes_;
};

}  // namespace quillori::server
