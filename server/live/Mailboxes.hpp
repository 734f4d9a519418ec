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
/// shows that it arrived, so a lost reply loses none. The boxes live in memory: what a restart, a long
/// silence or a full box cost a device is told to it instead, as `missed`, so that it loads afresh what it
/// shows.
class Mailboxes {
 public:
  using Instant = std::chrono::system_clock::time_point;

  struct Collection {
    std::string cursor;
    std::vector<JsonText> notifications;
    /// Something may have come for the device since its cursor that the box no longer holds: it began afresh
    /// (a restart of the services, or a silence that dropped it) or overflowed.
    bool missed = false;
  };

  /// The devices of one player that a player keeps listening at once; a further one takes the place of the
  /// one that has been silent longest.
  static constexpr std::size_t kMaxDevices = 8;
  /// What a box holds; the oldest goes first, and the device is told that it missed something.
  static constexpr std::size_t kMaxWaiting = 16;
  /// A box whose device has not polled for this long is dropped.
  static constexpr std::chrono::minutes kSilenceLimit{10};

  Mailboxes();

  static std::string topicOf(const std::string& player) { return "push " + player; }

  /// The devices of `player` that are listening. A game that names no device has the device "".
  std::vector<std::string> devicesOf(const std::string& player) const;
  /// The devices of `player` that listen with another ticket than this one, by its digest: the player's
  /// other phones, when the ticket is the one that a call came with.
  std::vector<std::string> devicesBesides(const std::string& player, const std::string& ticketDigest) const;
  /// A notification with a `replaces` text takes the place of one still waiting with the same text, so
  /// that news of one kind about one thing, such as the unread count of a match's chat, fills one place.
  /// A box found silent for the limit by `now` is dropped instead, whether or not the upkeep has come to it.
  void deliver(const std::string& player, const std::string& device, JsonText notification, Instant now,
               const std::string& replaces = {});
  /// What came to `device` after `cursor`. Without one the device begins to listen afresh.
  Collection collect(const std::string& player, const std::string& device,
                     const std::optional<std::string>& cursor, const std::string& ticketDigest, Instant now);
  /// Drops the boxes whose devices have been silent for the limit by `now`.
  void dropSilent(Instant now);

 private:
  struct Entry {
    std::uint64_t number;
    JsonText notification;
    std::string replaces;
  };
  struct Box {
    std::deque<Entry> waiting;
    Instant lastPoll;
    /// The number of the newest notification that was lost to this box: a cursor before it missed it.
    std::uint64_t lostUpTo = 0;
    std::string ticketDigest;
  };
  using Devices = std::map<std::string, Box>;

  /// Nothing for a cursor handed out before a restart.
  std::optional<std::uint64_t> numberIn(const std::string& cursor) const;

  /// Begins every cursor, to tell it from one handed out before a restart.
  std::string run_;
  std::uint64_t lastNumber_ = 0;
  std::map<std::string, Devices> boxes_;
};

}  // namespace quillori::server
