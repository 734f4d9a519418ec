#include "progress/PlayerStatistics.hpp"

#include "rules/Date.hpp"

namespace quillori {
namespace {

PlayerStatistics::ScoredWord readWord(const rules::Field& field) {
  return {field["word"].textOr(), field["score"].integerOr(0)};
}

}  // namespace

PlayerStatistics readPlayerStatistics(const rules::Field& results) {
  const rules::Field titleInfo = results["playerInfo"]["TitleInfo"];
  const rules::Field statistic = results["statistic"];
  return {.displayName = titleInfo["DisplayName"].textOr(),
          .Created = rules::Date::parse(titleInfo["Created"].textOr()),
          .totalGame = statistic["totalGame"].integer(),
          .totalWin = statistic["totalWin"].integer(),
          .bestGame = statistic["bestGame"].integer(),
          .wordHigest = readWord(statistic["wordHigest"]),
          .wordLongest = readWord(statistic["wordLongest"])};
}

}  // namespace quillori
