#pragma once

#include <chrono>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace quillori::server {

/// The match that each ticket was last seen playing, online or against the computer. A game that names no
/// match when it buys a boost has always just read or played the match that it buys it for. A match against
/// the computer lives on one device, which does not say when it gives it up: it is open while a ticket is
/// still seen in it.
class Whereabouts {
 public:
  using Instant = std::chrono::system_clock::time_point;

  void note(const std::string& ticket, const std::string& match, Instant now) {
    const auto found = seen_.find(ticket);
    if (found != seen_.end() && found->second.match != match) leave(ticket, found->second.match);
    seen_[ticket] = {match, now};
    tickets_[match].insert(ticket);
  }

  /// Empty when the ticket has not been seen in a match since the server started.
  std::string of(const std::string& ticket) const {
    const auto found = seen_.find(ticket);
    return found == seen_.end() ? std::string() : found->second.match;
  }

  /// Whether a ticket that was last seen in this match was seen there at `since` or later.
  bool isPlayed(const std::string& match, Instant since) const {
    const auto found = tickets_.find(match);
    if (found == tickets_.end()) return false;
    for (const std::string& ticket : found->second) {
      if (seen_.at(ticket).when >= since) return true;
    }
    return false;
  }

  void forgetBefore(Instant then) {
    std::erase_if(seen_, [&](const auto& entry) {
      if (entry.second.when >= then) return false;
      leave(entry.first, entry.second.match);
      return true;
    });
  }

 private:
  void leave(const std::string& ticket, const std::string& match) {
    const auto found = tickets_.find(match);
    if (found == tickets_.end()) return;
    found->second.erase(ticket);
    if (found->second.empty()) tickets_.erase(found);
  }

  struct Seen {
    std::string match;
    Instant when;
  };
  std::unordered_map<std::string, Seen> seen_;
  /// The tickets last seen in each match.
  std::unordered_map<std::string, std::unordered_set<std::string>> tickets_;
};

}  // namespace quillori::server
