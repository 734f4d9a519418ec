/*
 * Walks one guest through the statistics, both leaderboards and the achievements, taking a
 * screenshot at each stop for every look that forEachLook supplies. Rivals, figures and two
 * achievements are put in place before the first screen opens, so that the pictures show filled
 * lists. Answers are awaited before each picture, for otherwise it could catch a screen still
 * loading.
 */
#include "Steps.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"

namespace quillori::test {
namespace {

using ProgressScreenshots = Journey;

TEST_F(ProgressScreenshots, StatisticsLeaderboardsAndAchievements) {
  forEachLook([this] {
    Phone& phone = guest("Anna Lindqvist");
    /// Once the answers are in and, if the tap opens something, that has come to rest.
    const auto tapAndShoot = [&phone](std::string_view button, std::string_view picture,
                                      std::string_view opened = {}) {
      phone.tap(button);
      phone.waitForAnswers();
      if (!opened.empty()) phone.waitUntilStill(opened);
      phone.screenshot(picture);
    };
    // Rival 149 scores 2000 - 149 = 1,851, so the player's 612 comes last on scores, while her 147
    // wins stand level with Rival 147's.
    addRivals(world(), 149);
    setFigures(world(), phone,
               "total_games = 241, total_wins = 147, best_score = 612, highest_word = 'QUARTZ', "
               "highest_word_score = 144, longest_word = 'LIGHTHOUSE', longest_word_score = 170");
    phone.app.achievementChecks->checkAchievement(data::achievements::kFirstChallenge);
    phone.app.achievementChecks->checkAchievement(data::achievements::kChallengeRandomOpponent);
    openStatistics(phone);
    phone.waitForAnswers();
    phone.screenshot("statistics");

    phone.tap("bHeaderBack");
    openLeaderboards(phone);
    phone.waitForAnswers();
    phone.screenshot("leaderboard-scores");
    tapAndShoot("Anna Lindqvist", "leaderboard-player", "btnCloseOpponentStatistic");
    phone.tap("btnCloseOpponentStatistic");
    phone.waitUntilGone("btnCloseOpponentStatistic");
    tapAndShoot("btnMostWin", "leaderboard-wins");
    tapAndShoot("btnAchievement", "achievements", "bar_achievement.png");
  });
}

}  // namespace
}  // namespace quillori::test
