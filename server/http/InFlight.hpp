#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace quillori::server {

/// The bytes of the bodies being read and the answers being written, in all and by party, so that bodies
/// sent halfway and answers left unread cannot fill the server's memory, however many connections hold
/// them. A body takes its room before it is read; an answer is counted as it is, since its call has been
/// made by then, and holds up new bodies until it has gone.
class InFlight {
 public:
  /// Bodies of at most this many bytes are the short calls that playing is made of.
  static constexpr std::size_t kShortBody = 16 * 1024;

  InFlight(std::size_t total, std::size_t perParty) : total_(total), perParty_(perParty) {}

  /// Takes room for a body of `bytes`, if there is room. A longer body than kShortBody finds room only in the
  /// first three quarters of the whole, so that a crowd of them leaves the short calls their quarter.
  bool take(const std::string& party, std::size_t bytes) {
    const std::size_t room = bytes <= kShortBody ? total_ : total_ / 4 * 3;
    const auto held = byParty_.find(party);
    const std::size_t partys = held == byParty_.end() ? 0 : held->second;
    if (used_ + bytes > room || partys + bytes > perParty_) return false;
    add(party, bytes);
    return true;
  }

  void add(const std::string& party, std::size_t bytes) {
    if (bytes == 0) return;
    used_ += bytes;
    byParty_[party] += bytes;
  }

  void give(const std::string& party, std::size_t bytes) {
    if (bytes == 0) return;
    used_ -= bytes;
    const auto held = byParty_.find(party);
    held->second -= bytes;
    if (held->second == 0) byParty_.erase(held);
  }

  /// May be read on any thread.
  std::size_t used() const { return used_; }

 private:
  std::size_t total_;
  std::size_t perParty_;
  std::atomic<std::size_t> used_ = 0;
  std::unordered_map<std::string, std::size_t> byParty_;
};

}  // namespace quillori::server
