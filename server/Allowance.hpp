#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

namespace quillori::server {

/// A bucket of tries for each key, which holds `burst` at most and gains one every `refill`.
class Allowance {
 public:
  using Instant = std::chrono::system_clock::time_point;

  Allowance(int burst, std::chrono::seconds refill) : slack_(refill * (burst - 1)), refill_(refill) {}

  /// Takes `count` tries, if the key has that many left, and otherwise none.
  bool take(const std::string& key, Instant now, int count = 1) {
    // Each key keeps the moment at which its bucket would be full again.
    auto& full = full_.try_emplace(key, now).first->second;
    full = std::max(full, now);
    if (full - now + refill_ * (count - 1) > slack_) return false;
    full += refill_ * count;
    return true;
  }

  /// Whether the key has a try left, without taking it.
  bool hasLeft(const std::string& key, Instant now) const {
    const auto found = full_.find(key);
    return found == full_.end() || found->second - now <= slack_;
  }

  /// Whether the key's bucket is full: it has taken nothing of late.
  bool isFull(const std::string& key, Instant now) const {
    const auto found = full_.find(key);
    return found == full_.end() || found->second <= now;
  }

  /// Gives back a try that the key has taken.
  void giveBack(const std::string& key) {
    if (const auto found = full_.find(key); found != full_.end()) found->second -= refill_;
  }

  /// Forgets the keys whose buckets are full.
  void forgetFull(Instant now) {
    std::erase_if(full_, [&](const auto& entry) { return entry.second <= now; });
  }

 private:
  std::chrono::seconds slack_;
  std::chrono::seconds refill_;
  std::unordered_map<std::string, Instant> full_;
};

}  // namespace quillori::server
