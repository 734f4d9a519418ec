#include "progress/PlayerStatistics.hpp"

#include "base/Date.hpp"

namespace quillori {
namespace {

PlayerStatistics::ScoredWord readWord(const base::Field& field) {
  return {field["word"].textOr(), field["score"].integerOr(0)};
}

}  // namespace

PlayerStatistics readPlayerStatistics(const base::Field& results) {
  const base::Field titleInfo = results["playerInfo"]["TitleInfo"];
  const base::Field statistic = results["statistic"];
  return {.displayName = titleInfo["DisplayName"].textOr(),
          .Created = base::Date::parse(titleInfo["Created"].textOr()),
          .totalGame = statistic["totalGame"].integer(),
          .totalWin = statistic["totalWin"].integer(),
          .bestGame = statistic["bestGame"].integer(),
          .wordHigest = readWord(statistic["wordHigest"]),
          .wordLongest = readWord(statistic["wordLongest"])};
}

}  // namespace quillori
