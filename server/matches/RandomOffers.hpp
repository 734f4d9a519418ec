#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

namespace quillori::server {

/// Whom each player's latest random draw offered, and when. The game opens a random match in two steps: a
/// draw offers a player, and the caller then opens a match with them as with anyone, so the offer tells the
/// match from one with a friend. It is kept in memory for kLife, as a hint that a restart may forget.
class RandomOffers {
 public:
  using Instant = std::chrono::system_clock::time_point;
  static constexpr std::chrono::hours kLife{1};

  void note(const std::string& player, const std::string& drawn, Instant now) {
    forgetBefore(now - kLife);
    offers_[player] = {drawn, now};
    byAge_.emplace_back(now, player);
  }

  /// Whether `player`'s latest offer, made within kLife, was `drawn`. The offer then serves nothing else.
  bool take(const std::string& player, const std::string& drawn, Instant now) {
    const auto found = offers_.find(player);
    if (found == offers_.end() || found->second.drawn != drawn || found->second.when < now - kLife) {
      return false;
    }
    offers_.erase(found);
    return true;
  }

 private:
  struct Offer {
    std::string drawn;
    Instant when;
  };

  void forgetBefore(Instant oldest) {
    while (!byAge_.empty() && byAge_.front().first < oldest) {
      const auto found = offers_.find(byAge_.front().second);
      // Unless the player has been offered someone since.
      if (found != offers_.end() && found->second.when == byAge_.front().first) offers_.erase(found);
      byAge_.pop_front();
    }
  }

  std::unordered_map<std::string, Offer> offers_;
  std::deque<std::pair<Instant, std::string>> byAge_;
};

}  // namespace quillori::server
