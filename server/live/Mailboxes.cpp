#include "server/live/Mailboxes.hpp"

#include <algorithm>
#include <charconv>

#include "server/Secrets.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kRunLength = 8;
constexpr std::size_t kMaxWaiting = 16;
constexpr std::chrono::minutes kSilenceLimit{10};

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

void Mailboxes::deliver(const std::string& player, const std::string& device, JsonText notification) {
  const auto devices = boxes_.find(player);
  if (devices == boxes_.end()) return;
  const auto box = devices->second.find(device);
  if (box == devices->second.end()) return;
  auto& waiting = box->second.waiting;
  if (waiting.size() == kMaxWaiting) waiting.pop_front();
  waiting.emplace_back(++lastNumber_, std::move(notification));
}

Mailboxes::Collection Mailboxes::collect(const std::string& player, const std::string& device,
                                         const std::optional<std::string>& cursor) {
  Devices& devices = boxes_[player];
  if (!devices.contains(device) && devices.size() == kMaxDevices) {
    devices.erase(
        std::ranges::min_element(devices, {}, [](const auto& entry) { return entry.second.lastPoll; }));
  }
  Box& box = devices[device];
  box.lastPoll = std::chrono::steady_clock::now();
  const auto arrived = cursor ? numberIn(*cursor) : lastNumber_;
  std::erase_if(box.waiting, [&](const auto& entry) { return entry.first <= arrived; });

  Collection collection{run_ + std::to_string(lastNumber_)};
  for (const auto& [number, notification] : box.waiting) {
    collection.notifications.push_back(notification);
  }
  return collection;
}

std::uint64_t Mailboxes::numberIn(const std::string& cursor) const {
  std::uint64_t number = 0;
  if (cursor.starts_with(run_))
    std::from_chars(cursor.data() + run_.size(), cursor.data() + cursor.size(), number);
  return number;
}

void Mailboxes::dropSilent(std::chrono::steady_clock::time_point now) {
  for (auto player = boxes_.begin(); player != boxes_.end();) {
    std::erase_if(player->second,
                  [&](const auto& entry) { return now - entry.second.lastPoll > kSilenceLimit; });
    player = player->second.empty() ? boxes_.erase(player) : std::next(player);
  }
}

}  // namespace quillori::server
