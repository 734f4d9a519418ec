#include "server/live/Mailboxes.hpp"

#include <charconv>

#include "server/Secrets.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kRunLength = 8;
constexpr std::size_t kMaxWaiting = 16;
constexpr std::chrono::minutes kSilenceLimit{10};

}  // namespace

Mailboxes::Mailboxes() : run_(randomHex(kRunLength) + '-') {}

void Mailboxes::deliver(const std::string& player, JsonText notification) {
  const auto box = boxes_.find(player);
  if (box == boxes_.end()) return;
  auto& waiting = box->second.waiting;
  if (waiting.size() == kMaxWaiting) waiting.pop_front();
  waiting.emplace_back(++lastNumber_, std::move(notification));
}

Mailboxes::Collection Mailboxes::collect(const std::string& player,
                                         const std::optional<std::string>& cursor) {
  Box& box = boxes_[player];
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
  std::erase_if(boxes_, [&](const auto& entry) { return now - entry.second.lastPoll > kSilenceLimit; });
}

}  // namespace quillori::server
