/*
 * Runs the achievement checks directly on Anna's phone and compares what the test server ends up
 * holding. A test sets counters or reports events, the checks turn them into unlocked numbers and
 * uploads, and the fixture waits for the answers before it reads the server. Later tests drop
 * requests or open further phones on the same account, to see that marks and counters outlive
 * failures, older copies and a change of device.
 */
#include "Steps.hpp"
#include "app/screens/Progress.hpp"
#include "app/screens/Social.hpp"
#include "data/Achievements.hpp"

namespace quillori::test {
namespace {

using namespace data::achievements;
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
    anna.waitForAnswers();
    return achievementsOnServer(world(), anna);
  }

  // Looks only at the counter behind this number: raising a counter unlocks nothing until its own
  // number is checked.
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
           Run{&PlayerRecord::matchScore, kScoreStart, kScoreEnd},
           Run{&PlayerRecord::lastWordValue, kWordPointStart, kWordPointEnd},
           Run{&PlayerRecord::lastWordLength, kWordLetterStart, kWordLetterEnd},
           Run{&PlayerRecord::steals, kStealStart, kStealEnd},
           Run{&PlayerRecord::matchesPlayed, kPlayMatchStart, kPlayMatchEnd},
           Run{&PlayerRecord::matchesWon, kWinMatches, kWinMatches},
           Run{&PlayerRecord::wildCardsUsed, kUseQuilCard, kUseQuilCard},
           Run{&PlayerRecord::tutorialsWatched, kViewTutorial, kViewTutorial},
       }) {
    SCOPED_TRACE(first);
    anna.network().forgetRequests();
    // One below the last limit reaches the lower tiers but not the last. Where first equals last
    // there is no lower tier, so nothing may unlock or be uploaded yet.
    anna.app.player.*counter = data::achievement(last).LIMIT - 1;
    check(first);
    for (int tier = first; tier < last; ++tier) {
      expected.push_back(tier);
    }
    // The list grows over the runs and is compared whole, so a run must also leave the earlier
    // unlocks and their order in place.
    EXPECT_EQ(onServer(), expected);
    EXPECT_EQ(anna.network().count(kCounters), first < last ? 1 : 0);

    ++(anna.app.player.*counter);
    check(first);
    expected.push_back(last);
    EXPECT_EQ(onServer(), expected);
  }
}

TEST_F(AchievementsJourney, FriendsCountOnceAndPowersOnlyWhenAllAreUsed) {
  // Id 7 comes twice but counts once, so these make two friends; 9 is the third and unlocks the
  // tier.
  for (const char* id : {"7", "8", "7"}) {
    anna.app.achievementChecks->countInvitedFriend(id);
  }
  anna.app.achievementChecks->countPowerUses({});
  // One power still has a use left, so nothing unlocks. The empty argument before it must not pass
  // for four zeros.
  anna.app.achievementChecks->countPowerUses({{0, 0, 1, 0}});
  EXPECT_THAT(onServer(), IsEmpty());

  anna.app.achievementChecks->countInvitedFriend("9");
  anna.app.achievementChecks->countPowerUses({{0, 0, 0, 0}});
  EXPECT_THAT(onServer(), ElementsAre(kInviteStart, kSpecialAction));
}

// The marks are the account's: a new device of it, as after a reinstall, has the shared score and the rating.
TEST_F(AchievementsJourney, ASharedScoreAndARatingReachANewDevice) {
  check(kShareScore);
  check(kReceiveCall);
  EXPECT_THAT(onServer(), ElementsAre(kShareScore));
  anna.app.sharing->rateGame();
  anna.waitForRequests(kCounters, 2);
  anna.waitForAnswers();
  const auto uploads = anna.network().requests(kCounters);
  ASSERT_EQ(uploads.size(), 2);
  EXPECT_THAT(uploads[0].request.body, HasSubstr(R"("Achv_special_action":[])"));
  EXPECT_THAT(uploads[1].request.body, HasSubstr(R"("isAlreadyRateUs":true)"));

  Phone& tablet = phoneOf(account);
  tablet.waitForLobby();
  // A mark is stored one place below its achievement's number.
  EXPECT_NE(tablet.app.player.achievementMarks[kShareScore - 1], 0);
  EXPECT_TRUE(tablet.app.player.hasRated);
}

// The counters are owed until stored, and sent again by themselves; the statistics follow them.
TEST_F(AchievementsJourney, FailedUploadsAreSilentAndMadeGood) {
  // Loses a single request, so the check costs two counter uploads, the lost one and its re-send,
  // but one statistics call, which waits for the counters to be stored.
  anna.network().dropRequest(kCounters);
  check(kFirstChallenge);
  anna.waitForRequests(kCounters, 2);
  anna.waitForRequests(kStatistics);
  anna.waitForAnswers();
  EXPECT_EQ(anna.network().count(kCounters), 2);
  EXPECT_EQ(anna.network().count(kStatistics), 1);

  anna.network().forgetRequests();
  anna.network().dropRequest(kStatistics, engine::kForever);
  check(kChallengeRandomOpponent);
  // Longer than all the re-sends take: no more comes, nor an alert.
  anna.wait(40s);
  // The first call and five re-sends make six.
  EXPECT_EQ(anna.network().count(kStatistics), 6);
  EXPECT_EQ(anna.alert(), nullptr);

  anna.network().mend();
  check(kDrawMatch);
  EXPECT_THAT(onServer(), ElementsAre(kFirstChallenge, kChallengeRandomOpponent, kDrawMatch));
}

// The second phone loaded its lobby before the first unlocked a tier and counted steals; its own upload,
// at a rating, takes nothing of that from the services, and a new device still shows it.
TEST_F(AchievementsJourney, AnOtherPhonesOlderCountersSetNothingBack) {
  Phone& second = phoneOf(account);
  second.waitForLobby();
  // The seven steals travel with the upload for the draw, yet unlock no tier, since no steal
  // number is checked.
  anna.app.player.steals = 7;
  check(kDrawMatch);
  ASSERT_THAT(onServer(), ElementsAre(kDrawMatch));

  second.app.sharing->rateGame();
  second.waitForRequests(kCounters);
  second.waitForAnswers();
  // Proves that the older counters were really sent; without that upload the checks on the tablet
  // would show nothing.
  ASSERT_EQ(second.network().count(kCounters), 1);

  Phone& tablet = phoneOf(account);
  tablet.waitForLobby();
  EXPECT_EQ(tablet.app.player.steals, 7);
  EXPECT_TRUE(tablet.app.player.hasRated);
  openLeaderboards(tablet);
  tablet.tap("btnAchievement");
  tablet.waitFor("bar_achievement.png");
  EXPECT_THAT(achievementsOnScreen(tablet), ElementsAre(kDrawMatch));
}

TEST_F(AchievementsJourney, ANewDeviceShowsWhatTheServerHolds) {
  check(kDrawMatch);
  check(kFirstChallenge);
  anna.waitForAnswers();

  Phone& tablet = phoneOf(account);
  tablet.waitForLobby();
  openLeaderboards(tablet);
  tablet.network().forgetRequests();
  tablet.tap("btnAchievement");
  tablet.waitFor("bar_achievement.png");

  // The requests were forgotten just before the tap, so the screen has to draw from what the phone
  // had already loaded.
  EXPECT_THAT(tablet.calls(), testing::Not(testing::Contains(HasSubstr("get"))));
  EXPECT_EQ(tablet.sight().named("bar_achievement.png").size(), 30);
  // The draw was unlocked first but comes second: the screen does not follow the order of
  // unlocking.
  EXPECT_THAT(achievementsOnScreen(tablet), ElementsAre(kFirstChallenge, kDrawMatch));
  EXPECT_FALSE(tablet.sees(tablet.t().ACHIEVEMENTS[kReceiveCall].TITLE));
  EXPECT_FALSE(tablet.sees(tablet.t().ACHIEVEMENTS[kPlaySameOpponent].TITLE));
}

}  // namespace
}  // namespace quillori::test
