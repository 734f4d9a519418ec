#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.hpp"

namespace quillori {

/// One player's place on a leaderboard: `PlayFabId`, `Position`, `DisplayName` and `StatValue`.
struct Ranking {
  std::string playerId;
  /// Counted from 0.
  int position = 0;
  std::string displayName;
  int value = 0;
};

/// A stretch of a leaderboard, and the place of the player who asked for it.
struct LeaderboardPage {
  /// More may follow.
  bool isFull() const;
  bool lists(std::string_view playerId) const;

  std::vector<Ranking> rankings;
  std::optional<Ranking> me;
};

/// Reads the result of a leaderboard action. Throws base::JsonError.
LeaderboardPage readLeaderboardPage(const base::Field& results);

/// "1,234,567", for a value of 0 or more.
std::string addThousandSeparator(int value);

}  // namespace quillori
