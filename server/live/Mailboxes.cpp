/*
 * Holds numbered notifications for listening devices until a later poll's cursor shows that they
 * arrived. Only `collect` opens a box; `deliver` discards what is meant for a device without one.
 * One counter numbers the entries of all boxes, and a cursor is its value behind this run's
 * prefix, so comparing numbers tells what arrived and what was lost. A player whose last box goes
 * leaves `boxes_` too.
 */
#include "server/live/Mailboxes.hpp"

#include <algorithm>
#include <charconv>

#include "server/Secrets.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kRunLength = 8;

}  // namespace

Mailboxes::Mailboxes() : run_(randomHex(kRunLength) + '-') {}

std::vector<std::string> Mailboxes::devicesOf(const std::string& player) const {
  std::vector<std::string> devices;
  if (const auto found = boxes_.find(player); found != boxes_.end()) {
    for (const auto& [device, box] : found->second) {
      devices.push_back(device);
    }
  }
  return devices;
}

std::vector<std::string> Mailboxes::devicesBesides(const std::string& player,
                                                   const std::string& ticketDigest) const {
  std::vector<std::string> devices;
  if (const auto found = boxes_.find(player); found != boxes_.end()) {
    for (const auto& [device, box] : found->second) {
      if (box.ticketDigest != ticketDigest) devices.push_back(device);
    }
  }
  return devices;
}

void Mailboxes::deliver(const std::string& player, const std::string& device, JsonText notification,
                        Instant now, const std::string& replaces) {
  const auto devices = boxes_.find(player);
  if (devices == boxes_.end()) return;
  const auto found = devices->second.find(device);
  if (found == devices->second.end()) return;
  Box& box = found->second;
  if (now - box.lastPoll > kSilenceLimit) {
    devices->second.erase(found);
    if (devices->second.empty()) boxes_.erase(devices);
    return;
  }
  // An empty text would match every entry that carries none, so it replaces nothing. Erasing comes
  // before the size check, so that a replacement in a full box pushes nothing out.
  if (!replaces.empty()) {
    std::erase_if(box.waiting, [&](const Entry& entry) { return entry.replaces == replaces; });
  }
  if (box.waiting.size() == kMaxWaiting) {
    box.lostUpTo = box.waiting.front().number;
    box.waiting.pop_front();
  }
  box.waiting.push_back({++lastNumber_, std::move(notification), replaces});
}

Mailboxes::Collection Mailboxes::collect(const std::string& player, const std::string& device,
                                         const std::optional<std::string>& cursor,
                                         const std::string& ticketDigest, Instant now) {
  Devices& devices = boxes_[player];
  const bool isNew = !devices.contains(device);
  // Makes room before the new box exists: that one starts with the epoch as its last poll and
  // would itself be picked as the most silent.
  if (isNew && devices.size() == kMaxDevices) {
    devices.erase(
        std::ranges::min_element(devices, {}, [](const auto& entry) { return entry.second.lastPoll; }));
  }
  Box& box = devices[device];
  box.lastPoll = now;
  box.ticketDigest = ticketDigest;
  // Without a cursor everything waiting counts as arrived and goes. An unreadable one counts as 0,
  // so everything stays and `missed` is set. With 5 and 9 waiting, a cursor at 5 drops 5 and
  // returns 9.
  const std::optional<std::uint64_t> sent = cursor ? numberIn(*cursor) : lastNumber_;
  const std::uint64_t arrived = sent.value_or(0);
  std::erase_if(box.waiting, [&](const Entry& entry) { return entry.number <= arrived; });

  // A box made now holds nothing of what came while there was none, so a device that had been listening may
  // have missed anything.
  Collection collection{.cursor = run_ + std::to_string(lastNumber_),
                        .missed = cursor && (isNew || !sent || arrived < box.lostUpTo)};
  for (const Entry& entry : box.waiting) {
    collection.notifications.push_back(entry.notification);
  }
  return collection;
}

std::optional<std::uint64_t> Mailboxes::numberIn(const std::string& cursor) const {
  std::uint64_t number = 0;
  if (!cursor.starts_with(run_)) return std::nullopt;
  // All that follows the prefix must be one number: `12x`, or a value beyond 64 bits, gives
  // nothing.
  const auto [end, error] =
      std::from_chars(cursor.data() + run_.size(), cursor.data() + cursor.size(), number);
  if (error != std::errc() || end != cursor.data() + cursor.size()) return std::nullopt;
  return number;
}

void Mailboxes::dropSilent(Instant now) {
  for (auto player = boxes_.begin(); player != boxes_.end();) {
    std::erase_if(player->second,
                  [&](const auto& entry) { return now - entry.second.lastPoll > kSilenceLimit; });
    // Erasing invalidates the iterator, so the loop goes on from the one that `erase` returns.
    player = player->second.empty() ? boxes_.erase(player) : std::next(player);
  }
}

}  // namespace quillori::server
