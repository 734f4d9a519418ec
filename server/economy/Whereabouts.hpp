#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

namespace quillori::server {

/// The match that each ticket was last seen playing, online or against the computer. A game that names no
/// match when it buys a boost has always just read or played the match that it buys it for.
class Whereabouts {
 public:
  using Instant = std::chrono::system_clock::time_point;

  void note(const std::string& ticket, const std::string& match, Instant now) {
    seen_[ticket] = {match, now};
  }

  /// Empty when the ticket has not been seen in a match since the server started.
  std::string of(const std::string& ticket) const {
    const auto found = seen_.find(ticket);
    return found == seen_.end() ? std::string() : found->second.match;
  }

  void forgetBefore(Instant then) {
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.when < then; });
  }

 private:
  struct Seen {
    std::string match;
    Instant when;
  };
  std::unordered_map<std::string, Seen> seen_;
};

}  // namespace quillori::server
