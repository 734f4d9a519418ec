#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "rules/Json.hpp"

namespace quillori {

/// What the back-end keeps about one player's matches.
struct PlayerStatistics {
  struct ScoredWord {
    std::string word;
    int score = 0;
  };

  std::string DisplayName;
  /// Read as local time; nothing when the back-end's text is no date.
  std::optional<std::time_t> Created;
  int totalGame = 0;
  int totalWin = 0;
  int bestGame = 0;
  ScoredWord wordHigest;
  ScoredWord wordLongest;
};

/// Reads the result of `getStatistic` or `getOpponentStatistic`. Throws rules::JsonError.
PlayerStatistics readPlayerStatistics(const rules::Field& results);

}  // namespace quillori
