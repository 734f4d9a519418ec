/*
 * Derives the player's result from the sign of the score margin, and hands it on to the
 * achievements or, for a match against the computer, to the analytics. The coin line stands apart
 * from that and is built from its arguments alone.
 */
#include "match/ending/Result.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"
#include "data/ScreenTexts.hpp"
#include "match/model/MatchState.hpp"

namespace quillori::match {

namespace achievements = data::achievements;

namespace {

int marginOf(const MatchState& state) {
  return state.me().score - state.opponent().score;
}

}  // namespace

Result resultOf(const MatchState& state) {
  if (marginOf(state) == 0) return Result::Draw;
  return marginOf(state) > 0 ? Result::Win : Result::Loss;
}

void countAchievements(App& app, const MatchState& state) {
  const Result result = resultOf(state);
  if (result == Result::Draw) app.achievementChecks->checkAchievement(achievements::kDrawMatch);
  if (result != Result::Win) return;

  std::vector<std::string>& languages = app.player.winLanguages;
  const std::string_view language = rules::codeOf(state.room().language);
  // A language counts once: only the first win in it stores it and runs the check.
  if (std::ranges::find(languages, language) == languages.end()) {
    languages.emplace_back(language);
    app.achievementChecks->checkAchievement(achievements::kWinInLanguages);
  }
  // Only wins get this far, so the margin is at least 1; one equal to LIMIT is no longer narrow.
  if (marginOf(state) < data::achievement(achievements::kNarrowWin).LIMIT) {
    app.achievementChecks->checkAchievement(achievements::kNarrowWin);
  }
}

void reportComputerMatch(App& app, const MatchState& state) {
  // Indexed by Result, so the names must keep its order.
  constexpr std::array kNames{"win", "loose", "draw"};
  app.analytics->report(fmt::format("singleplayer:{}:{}", kNames[static_cast<int>(resultOf(state))],
                                    state.opponent().playerId));
}

std::string coinLine(int coinsWon, bool isDoubler, const data::RewardPieces& texts) {
  std::string_view unit = coinsWon == 1 ? texts.coin : texts.coins;
  if (!isDoubler) return fmt::format("{}{}{}", texts.before, coinsWon, unit);
  // The format below brings its own space, so the unit's is dropped: 50 gives 25 x 2, and an odd
  // 25 gives 12.5 x 2.
  if (unit.starts_with(' ')) unit.remove_prefix(1);
  return fmt::format("{}{} x 2 {}", texts.before, coinsWon / 2.0, unit);
}

}  // namespace quillori::match
