#pragma once

#include <optional>
#include <string>

#include "rules/Date.hpp"
#include "rules/Json.hpp"

namespace quillori {

/// What the back-end keeps about one player's matches.
struct PlayerStatistics {
  struct ScoredWord {
    std::string word;
    int score = 0;
  };

  std::string displayName;
  /// Nothing when the back-end's text is no date.
  std::optional<rules::Date> Created;
  int totalGame = 0;
  int totalWin = 0;
  int bestGame = 0;
  ScoredWord wordHigest;
  ScoredWord wordLongest;
};

/// Reads the result of `getStatistic` or `getOpponentStatistic`. Throws rules::JsonError.
PlayerStatistics readPlayerStatistics(const rules::Field& results);

}  // namespace quillori
