/*
 * Stores what each player had left at one moment and works out the refill on reading, so no timer
 * is needed.
 */
#include "server/accounts/Allowance.hpp"

#include <algorithm>

namespace quillori::server {

double Allowance::leftAt(const Left& left, Instant now) const {
  // A clock set back counts as no time passed.
  const std::chrono::duration<double, std::ratio<60>> minutes =
      std::max(now - left.since, Instant::duration{});
  // With 2 left, 6 a minute and a burst of 10, 30 seconds give 2 + 0.5 * 6 = 5.
  return std::min<double>(rate_.burst, left.requests + minutes.count() * rate_.perMinute);
}

bool Allowance::take(const std::string& player, Instant now) {
  const auto [entry, isNew] = players_.try_emplace(player, Left{static_cast<double>(rate_.burst), now});
  const double left = leftAt(entry->second, now);
  if (left < 1) return false;
  entry->second = {left - 1, now};
  return true;
}

void Allowance::forgetRested(Instant now) {
  std::erase_if(players_, [&](const auto& entry) { return leftAt(entry.second, now) >= rate_.burst; });
}

}  // namespace quillori::server
