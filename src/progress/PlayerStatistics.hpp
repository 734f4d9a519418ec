#pragma once

#include <optional>
#include <string>

#include "base/Date.hpp"
#include "base/Json.hpp"

namespace quillori {

/// What the back-end keeps about one player's matches.
struct PlayerStatistics {
  struct ScoredWord {
    std::string word;
    int score = 0;
  };

  std::string displayName;
  /// Nothing when the back-end's text is no date.
  std::optional<base::Date> joined;
  int matchesPlayed = 0;
  int matchesWon = 0;
  /// The highest score of one match.
  int bestScore = 0;
  ScoredWord highestScoringWord;
  ScoredWord longestWord;
};

/// Reads the result of `getStatistic` or `getOpponentStatistic`. Throws base::JsonError.
PlayerStatistics readPlayerStatistics(const base::Field& results);

}  // namespace quillori
