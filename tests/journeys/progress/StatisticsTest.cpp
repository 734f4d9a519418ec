#include "Steps.hpp"
#include "app/Formats.hpp"
#include "data/Achievements.hpp"

namespace quillori::test {
namespace {

using StatisticsJourney = Journey;
using testing::IsSupersetOf;
using testing::StartsWith;

TEST_F(StatisticsJourney, ShowsTheServersFiguresAndCountsTheWins) {
  Phone& anna = guest("Anna");
  setFigures(world(), anna,
             "total_games = 41, total_wins = 25, best_score = 612, highest_word = 'QUARTZ', "
             "highest_word_score = 144, longest_word = 'LIGHTHOUSE', longest_word_score = 170");
  openStatistics(anna);

  const std::string today = lGeneral::formatLocalTime(anna.engine().wallTime(), "%d %B %Y");
  EXPECT_THAT(anna.texts(), IsSupersetOf({"Anna", "41", "25", "612", "QUARTZ", "144", "LIGHTHOUSE", "170"}));
  EXPECT_TRUE(anna.sees("Playing since : " + today));
  EXPECT_NE(anna.app.Player.achievement[data::IDX::WIN_MATCH_LANGUAGE - 1], 0);

  anna.tap("bHeaderBack");
  anna.waitForState(GameState::MainScreen);
}

TEST_F(StatisticsJourney, TheSettingsLeadBackHereAndOnlyTheKeyLeavesDuringARequest) {
  Phone& anna = guest();
  openStatistics(anna);
  anna.tap("btnSetting");
  anna.wait(1200ms);
  anna.network().holdReply("getStatistic");
  anna.tap("bHeaderBack");
  anna.wait(200ms);
  anna.tap("bHeaderBack");
  EXPECT_EQ(anna.app.gameState, GameState::Statistic);

  anna.key(engine::Key::Back);
  anna.network().release();
  anna.wait(200ms);
  EXPECT_EQ(anna.app.gameState, GameState::MainScreen);
  EXPECT_FALSE(anna.reads("Playing since"));
}

TEST_F(StatisticsJourney, AReplyWithoutAResultCountsAsNone) {
  Phone& anna = guest();
  anna.network().answer("getStatistic", okReply("{}"), 6);
  anna.wait(1300ms);
  anna.tap("btnStat");
  EXPECT_THAT(anna.waitForAlert(40s).message, StartsWith("72 - "));
  anna.answerAlert();
  anna.waitForState(GameState::Statistic);
}

TEST_F(StatisticsJourney, WithoutAConnectionBothScreensReturnToTheLobby) {
  Phone& anna = guest();
  anna.network().setOffline(true);
  for (const char* button : {"btnStat", "btnGC"}) {
    anna.wait(1300ms);
    anna.tap(button);
    EXPECT_EQ(anna.waitForAlert(40s).title, anna.t().ERROR_TITLE[5]);
    anna.answerAlert();
    anna.waitForState(GameState::MainScreen);
  }
}

}  // namespace
}  // namespace quillori::test
