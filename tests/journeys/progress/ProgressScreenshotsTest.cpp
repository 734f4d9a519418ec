#include "Steps.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"

namespace quillori::test {
namespace {

using ProgressScreenshots = Journey;

TEST_F(ProgressScreenshots, StatisticsLeaderboardsAndAchievements) {
  forEachLook([this] {
    Phone& phone = guest("Anna Lindqvist");
    const auto tapAndShoot = [&phone](std::string_view button, std::string_view picture) {
      phone.tap(button);
      phone.wait(400ms);
      phone.screenshot(picture);
    };
    addRivals(world(), 149);
    setFigures(world(), phone,
               "total_games = 241, total_wins = 147, best_score = 612, highest_word = 'QUARTZ', "
               "highest_word_score = 144, longest_word = 'LIGHTHOUSE', longest_word_score = 170");
    phone.app.achievementChecks->checkAchievement(data::achievements::kFirstChallenge);
    phone.app.achievementChecks->checkAchievement(data::achievements::kChallengeRandomOpponent);
    openStatistics(phone);
    phone.wait(200ms);
    phone.screenshot("statistics");

    phone.tap("bHeaderBack");
    openLeaderboards(phone);
    phone.wait(200ms);
    phone.screenshot("leaderboard-scores");
    tapAndShoot("Anna Lindqvist", "leaderboard-player");
    phone.tap("btnCloseOpponentStatistic");
    phone.wait(400ms);
    tapAndShoot("btnMostWin", "leaderboard-wins");
    tapAndShoot("btnAchievement", "achievements");
  });
}

}  // namespace
}  // namespace quillori::test
