/*
 * Picks one player's profile and match figures out of a reply, whether it is about the player or
 * an opponent.
 */
#include "progress/PlayerStatistics.hpp"

#include "base/Date.hpp"

namespace quillori {
namespace {

PlayerStatistics::ScoredWord readWord(const base::Field& field) {
  // Both parts have a fallback, so a player without such a word can still be shown. The three
  // totals below have none.
  return {field["word"].textOr(), field["score"].integerOr(0)};
}

}  // namespace

PlayerStatistics readPlayerStatistics(const base::Field& results) {
  const base::Field titleInfo = results["playerInfo"]["TitleInfo"];
  const base::Field statistic = results["statistic"];
  return {.displayName = titleInfo["DisplayName"].textOr(),
          .joined = base::Date::parse(titleInfo["Created"].textOr()),
          .matchesPlayed = statistic["totalGame"].integer(),
          .matchesWon = statistic["totalWin"].integer(),
          .bestScore = statistic["bestGame"].integer(),
          .highestScoringWord = readWord(statistic["wordHigest"]),
          .longestWord = readWord(statistic["wordLongest"])};
}

}  // namespace quillori
