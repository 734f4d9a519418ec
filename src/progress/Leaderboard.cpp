/*
 * Reads a leaderboard reply into plain records that can be asked whether the page is full and
 * whether a player is on it, and writes numbers with separators for display.
 */
#include "progress/Leaderboard.hpp"

#include <algorithm>
#include <limits>

#include "data/Constants.hpp"

namespace quillori {
namespace {

Ranking readRanking(const base::Field& field) {
  // The upper limit leaves room for the 1 that callers add to get a place or the next start.
  return {.playerId = field["PlayFabId"].textOr(),
          .position = field["Position"].integer({0, std::numeric_limits<int>::max() - 1}),
          .displayName = field["DisplayName"].textOr(),
          .value = field["StatValue"].integer({.min = 0})};
}

}  // namespace

bool LeaderboardPage::isFull() const {
  return std::ssize(rankings) == data::kLeaderboardRows;
}

bool LeaderboardPage::lists(std::string_view playerId) const {
  return std::ranges::find(rankings, playerId, &Ranking::playerId) != rankings.end();
}

LeaderboardPage readLeaderboardPage(const base::Field& results) {
  LeaderboardPage page;
  for (const base::Field& entry : results["leaderboard"].list()) {
    page.rankings.push_back(readRanking(entry["playerData"]));
  }
  if (results["me"].present()) page.me = readRanking(results["me"]);
  return page;
}

std::string addThousandSeparator(int value) {
  constexpr std::size_t kGroup = 3;
  const std::string digits = std::to_string(value);
  const std::size_t sign = digits.front() == '-' ? 1 : 0;
  std::string text = digits.substr(0, sign);
  for (std::size_t i = sign; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one at
    // i = 1 and i = 4. Testing `i > sign` keeps it from the front, so -123456 becomes -123,456.
    if (i > sign && (digits.size() - i) % kGroup == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace quillori
