#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

#include "server/Settings.hpp"

namespace quillori::server {

/// How many more of one kind of request each player may make now: a full burst to begin with, refilled at
/// the rate's pace. It lives in memory, so a restart forgives everyone.
class Allowance {
 public:
  using Instant = std::chrono::system_clock::time_point;

  explicit Allowance(Rate rate) : rate_(rate) {}

  /// Spends one request of the player's allowance; false, spending nothing, when it is used up.
  bool take(const std::string& player, Instant now);
  /// Forgets the players who have their whole burst again, as if they had never asked.
  void forgetRested(Instant now);

 private:
  struct Left {
    double requests;
    Instant since;
  };

  double leftAt(const Left& left, Instant now) const;

  Rate rate_;
  std::unordered_map<std::string, Left> players_;
};

}  // namespace quillori::server
