#include "Steps.hpp"
#include "progress/Leaderboard.hpp"
#include "support/Pops.hpp"

namespace quillori::test {
namespace {

using testing::IsSupersetOf;
using testing::StartsWith;

constexpr std::string_view kOwnRow = "butt_rankplayer1.png";
constexpr std::string_view kCloseStatistics = "btnCloseOpponentStatistic";

class LeaderboardsJourney : public Journey {
 protected:
  /// Anna comes last on the board of scores, and first on that of wins.
  void SetUp() override {
    addRivals(world(), 149);
    setFigures(world(), anna, "best_score = 1234, total_wins = 500, total_games = 777");
    openLeaderboards(anna);
  }

  /// A tab or the button for more, until the page it asks for has come.
  void turnTo(std::string_view button) {
    anna.tap(button);
    anna.waitForAnswers();
  }

  /// Until that row's player's statistics have come and zoomed in.
  void openStatisticsOf(std::string_view row) {
    anna.tap(row);
    anna.waitForAnswers();
    anna.waitUntilStill(kCloseStatistics);
  }

  void closeStatistics() {
    anna.tap(kCloseStatistics);
    anna.waitUntilGone(kCloseStatistics);
  }

  Phone& anna = guest("Anna");
};

TEST(Leaderboard, SeparatesThousands) {
  for (const auto& [value, text] : std::initializer_list<std::pair<int, const char*>>{
           {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}}) {
    EXPECT_EQ(addThousandSeparator(value), text);
  }
}

TEST_F(LeaderboardsJourney, PinsThePlayerUntilShowMoreReachesTheirPage) {
  EXPECT_THAT(anna.texts(), IsSupersetOf({"1.", "Rival 1", "Record: 1,999", "100.", "Rival 100", "150.",
                                          "Anna", "Record: 1,234"}));
  EXPECT_FALSE(anna.sees("Rival 101"));
  EXPECT_TRUE(anna.sees("obj_playerline.png"));

  turnTo("btnShowMore");
  EXPECT_THAT(anna.texts(), IsSupersetOf({"101.", "Rival 149", "150.", "Anna"}));
  EXPECT_EQ(anna.sight().named(kOwnRow).size(), 1);
  for (const char* gone : {"Rival 100", "obj_playerline.png", "btnShowMore"}) {
    EXPECT_FALSE(anna.sees(gone)) << gone;
  }

  turnTo("btnLeaderboard");
  EXPECT_TRUE(anna.sees("Rival 1"));
  EXPECT_EQ(anna.network().count("getLeaderboard1"), 3);
}

TEST_F(LeaderboardsJourney, TheBoardOfWinsHasItsOwnOrderAndPages) {
  turnTo("btnMostWin");
  EXPECT_LT(anna.find("Anna").bounds().top, anna.find("Rival 149").bounds().top);
  EXPECT_FALSE(anna.sees("obj_playerline.png"));

  turnTo("btnShowMore");
  EXPECT_THAT(anna.texts(), IsSupersetOf({"101.", "Rival 50", "1.", "Anna", "Record: 500"}));
  EXPECT_TRUE(anna.sees("obj_playerline.png"));
  EXPECT_FALSE(anna.sees(kOwnRow));
  EXPECT_EQ(anna.network().count("getLeaderboard3"), 2);
}

TEST_F(LeaderboardsJourney, ARowOpensItsPlayersStatisticsAndADragScrollsInstead) {
  openStatisticsOf("Rival 3");
  EXPECT_THAT(anna.texts(), IsSupersetOf({"9", "3", "1997", "-"}));
  anna.tap(engine::Point{5, 500});
  // Time for the statistics to go, had the touch beside them closed them.
  anna.wait(400ms);
  closeStatistics();
  EXPECT_FALSE(anna.sees("1997"));

  const float top = anna.find("Rival 3").bounds().top;
  anna.drag("Anna", anna.locate("Anna") - engine::Point{0, 200});
  EXPECT_LT(anna.find("Rival 3").bounds().top, top - 100);
  EXPECT_EQ(anna.network().count("getOpponentStatistic"), 1);

  openStatisticsOf("Anna");
  EXPECT_TRUE(anna.sees("777"));
  anna.tap("bHeaderBack");
  anna.waitForState(GameState::Lobby);
}

// Tickets last a week, and the screen has been open for longer.
TEST_F(LeaderboardsJourney, AnotherPlayersStatisticsComeAfterAWeekWithTheScreenOpen) {
  world().timeline().skip(std::chrono::days(8));
  anna.tap("Rival 3");
  anna.waitFor("1997");
  EXPECT_EQ(anna.alert(), nullptr);
  EXPECT_THAT(anna.texts(), IsSupersetOf({"9", "3", "1997", "-"}));
}

// The connection goes as the player taps a row, and stays away past the re-sends. The look is hers to make
// again: once it is back nothing pops up unasked, and the same tap then shows the statistics.
TEST_F(LeaderboardsJourney, AnotherPlayersStatisticsWithoutAConnectionAreAskedForAgainByTheTap) {
  anna.network().dropRequest("getOpponentStatistic", engine::kForever);
  anna.network().dropRequest("/ping", engine::kForever);
  anna.tap("Rival 3");
  EXPECT_EQ(anna.waitForAlert(2min).message, anna.t().messages.noConnection);
  anna.answerAlert();
  anna.waitForState(GameState::Lobby);
  EXPECT_FALSE(anna.engine().activityIndicator());
  const int tries = anna.network().count("getOpponentStatistic");
  EXPECT_EQ(tries, 6);

  anna.network().mend();
  // Nothing is sent again, nor pops up, however long.
  anna.wait(20s);
  EXPECT_EQ(anna.network().count("getOpponentStatistic"), tries);
  EXPECT_FALSE(anna.sees("btnCloseOpponentStatistic"));
  openLeaderboards(anna);
  anna.tap("Rival 3");
  anna.waitFor("1997");
  EXPECT_EQ(anna.network().count("getOpponentStatistic"), tries + 1);
  EXPECT_EQ(anna.alert(), nullptr);
}

TEST_F(LeaderboardsJourney, AnotherPlayersStatisticsZoomInAsTheOffersDo) {
  anna.tap("Rival 3");
  const Growth growth = watchGrowth(anna, "barDarkShadow");
  EXPECT_NEAR(growth.peak, 1.2F, 0.01F);
  EXPECT_NEAR(growth.toPeak / 1ms, 200, 10);
  EXPECT_NEAR(growth.toRest / 1ms, 100, 10);
}

TEST_F(LeaderboardsJourney, StatisticsThatDoNotComeAreReportedAndNotAskedAgain) {
  anna.network().answer("getOpponentStatistic", okReply("{}"));
  anna.tap("Rival 2");
  EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.statisticsNotLoaded);
  EXPECT_FALSE(anna.engine().activityIndicator());
  EXPECT_FALSE(anna.sees("btnCloseOpponentStatistic"));
}

TEST_F(LeaderboardsJourney, ARefusedPageIsLeftAtThatAndOneWithoutMePinsNothing) {
  anna.network().answer("getLeaderboard3",
                        {.status = 200, .body = R"({"status": "BadRequest", "code": 400})"});
  anna.tap("btnMostWin");
  // Longer than all the re-sends would take: none comes, nor an alert.
  anna.wait(40s);
  EXPECT_EQ(anna.alert(), nullptr);
  EXPECT_EQ(anna.network().count("getLeaderboard3"), 1);
  EXPECT_FALSE(anna.engine().activityIndicator());

  anna.network().answer("getLeaderboard3", okReply(R"({"Results": {"leaderboard": [{"playerData":
      {"PlayFabId": "Z", "Position": "12344", "DisplayName": "Zoe", "StatValue": 0}}]}})"));
  anna.tap("btnMostWin");
  anna.waitFor("12,345.");
  EXPECT_FALSE(anna.sees("Anna"));
  EXPECT_FALSE(anna.engine().activityIndicator());
}

TEST_F(LeaderboardsJourney, AScreenThatIsClosedDropsItsResendsAndItsIndicator) {
  anna.network().dropRequest("getLeaderboard3");
  turnTo("btnMostWin");
  EXPECT_TRUE(anna.engine().activityIndicator());
  anna.key(engine::Key::Back);
  // Past the pause before a re-send: none comes.
  anna.wait(6s);
  EXPECT_EQ(anna.app.navigator().state(), GameState::Lobby);
  EXPECT_FALSE(anna.engine().activityIndicator());
  EXPECT_EQ(anna.network().count("getLeaderboard3"), 1);
}

}  // namespace
}  // namespace quillori::test
