#include "Steps.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"

namespace quillori::test {
namespace {

using namespace data::IDX;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kCounters = "putAchiementsCounter";
constexpr const char* kStatistics = "updateUserStatisticsAchievement";

class AchievementsJourney : public Journey {
 protected:
  void SetUp() override { anna.waitForLobby(); }

  /// The numbers that the server holds as unlocked, once the uploads have ended.
  std::vector<int> onServer() {
    anna.wait(100ms);
    return achievementsOnServer(world(), anna);
  }

  void check(int number) { anna.app.achievementChecks->checkAchievement(number); }

  const Account account = world().newAccount("Anna");
  Phone& anna = phoneOf(account);
};

TEST_F(AchievementsJourney, EachCounterUnlocksItsTiersAtTheirLimits) {
  struct Run {
    int PlayerRecord::*counter;
    int first;
    int last;
  };
  std::vector<int> expected;
  for (const auto& [counter, first, last] : {
           Run{&PlayerRecord::matchScore, SCORE_START, SCORE_END},
           Run{&PlayerRecord::lastWordValue, WORD_POINT_START, WORD_POINT_END},
           Run{&PlayerRecord::lastWordLength, WORD_LETTER_START, WORD_LETTER_END},
           Run{&PlayerRecord::steals, STEAL_START, STEAL_END},
           Run{&PlayerRecord::matchesPlayed, PLAY_MATCH_START, PLAY_MATCH_END},
           Run{&PlayerRecord::matchesWon, WIN_MATCH_LANGUAGE, WIN_MATCH_LANGUAGE},
           Run{&PlayerRecord::wildCardsUsed, USE_QUIL_CARD, USE_QUIL_CARD},
           Run{&PlayerRecord::tutorialsWatched, VIEW_TUTORIAL, VIEW_TUTORIAL},
       }) {
    SCOPED_TRACE(first);
    anna.network().forgetRequests();
    anna.app.player.*counter = data::achievement(last).LIMIT - 1;
    check(first);
    for (int tier = first; tier < last; ++tier) {
      expected.push_back(tier);
    }
    EXPECT_EQ(onServer(), expected);
    EXPECT_EQ(anna.network().count(kCounters), first < last ? 1 : 0);

    ++(anna.app.player.*counter);
    check(first);
    expected.push_back(last);
    EXPECT_EQ(onServer(), expected);
  }
}

TEST_F(AchievementsJourney, FriendsCountOnceAndPowersOnlyWhenAllAreUsed) {
  for (const char* id : {"7", "8", "7"}) {
    anna.app.achievementChecks->checkTotalInviteFriend(id);
  }
  anna.app.achievementChecks->checkUseSpecialPower({});
  anna.app.achievementChecks->checkUseSpecialPower({{0, 0, 1, 0}});
  EXPECT_THAT(onServer(), IsEmpty());

  anna.app.achievementChecks->checkTotalInviteFriend("9");
  anna.app.achievementChecks->checkUseSpecialPower({{0, 0, 0, 0}});
  EXPECT_THAT(onServer(), ElementsAre(INVITE_START, SPECIAL_ACTION));
}

TEST_F(AchievementsJourney, ASharedScoreIsSavedAndTravelsWithTheNextUpload) {
  check(SHARE_SCORE);
  check(RECEIVE_CALL);
  EXPECT_THAT(onServer(), IsEmpty());

  restart(anna);
  anna.waitForLobby();
  check(DRAW_MATCH);
  check(DRAW_MATCH);
  EXPECT_THAT(onServer(), ElementsAre(SHARE_SCORE, DRAW_MATCH));
  const auto uploads = anna.network().requests(kCounters);
  ASSERT_EQ(uploads.size(), 1);
  EXPECT_THAT(uploads[0].request.body, HasSubstr(R"("Achv_special_action":[])"));
}

TEST_F(AchievementsJourney, FailedUploadsAreSilentAndMadeGoodByTheNext) {
  anna.network().dropRequest(kCounters);
  check(FIRST_CHALLENGE);
  anna.wait(6s);
  EXPECT_EQ(anna.network().count(kCounters), 1);
  EXPECT_EQ(anna.network().count(kStatistics), 0);

  anna.network().dropRequest(kStatistics, engine::kForever);
  check(CHALLENGE_RANDOM_OPPONENT);
  anna.wait(40s);
  EXPECT_EQ(anna.network().count(kStatistics), 6);
  EXPECT_EQ(anna.alert(), nullptr);

  anna.network().mend();
  check(DRAW_MATCH);
  EXPECT_THAT(onServer(), ElementsAre(FIRST_CHALLENGE, CHALLENGE_RANDOM_OPPONENT, DRAW_MATCH));
}

TEST_F(AchievementsJourney, ANewDeviceShowsWhatTheServerHolds) {
  check(DRAW_MATCH);
  check(FIRST_CHALLENGE);
  anna.wait(100ms);

  Phone& tablet = phoneOf(account);
  tablet.waitForLobby();
  openLeaderboards(tablet);
  tablet.network().forgetRequests();
  tablet.tap("btnAchievement");
  tablet.wait(100ms);

  EXPECT_THAT(tablet.calls(), testing::Not(testing::Contains(HasSubstr("get"))));
  EXPECT_EQ(tablet.sight().named("bar_achievement.png").size(), 30);
  EXPECT_THAT(achievementsOnScreen(tablet), ElementsAre(FIRST_CHALLENGE, DRAW_MATCH));
  EXPECT_FALSE(tablet.sees(tablet.t().ACHIEVEMENTS[RECEIVE_CALL].TITLE));
  EXPECT_FALSE(tablet.sees(tablet.t().ACHIEVEMENTS[PLAY_SAME_OPPONENT].TITLE));
}

}  // namespace
}  // namespace quillori::test
