/*
 * Shares the score of a win against the computer from the match's summary, and checks what each
 * share pays. The tests first win through win(), which notes the balance at the summary, and then
 * use the share buttons; earned() measures against that note. Between them they cover repeated,
 * cancelled and late rewards, two phones on one account, and a guest who logs in on the way.
 */
#include "data/Achievements.hpp"
#include "engine/widgets/Button.hpp"
#include "journeys/social/SocialJourney.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using rules::coins::kScoreShare;
using testing::IsEmpty;

class ScoreShareJourney : public SocialJourney {
 protected:
  /// Wins a match against the computer, and waits for the buttons of its summary.
  void win(Phone& phone, int score = 60) {
    winToTheSummary(phone, score);
    // Noted once the summary is ready. A later win overwrites it, so earned() fits only the phone
    // that won last.
    coinsAfterWin = phone.app.player.coins;
  }

  static bool isLive(Phone& phone, std::string_view button) {
    return engine::Button(phone.find(button).node()).enabled();
  }

  int earned(const Phone& phone) const { return phone.app.player.coins - coinsAfterWin; }

  int coinsAfterWin = 0;
};

TEST_F(ScoreShareJourney, EachShareSendsThePictureAndIsPaidOnce) {
  Phone& anna = socialPlayer();
  win(anna);
  int shares = 0;
  for (const std::string_view button : {"btnEndFB", "btnEndTwitter", "btnEndEmail"}) {
    anna.tap(button);
    // The mail is first confirmed without an address: the sheet must say so and stay open to be
    // filled in.
    if (button == "btnEndEmail") {
      anna.tap("sheetConfirm");
      anna.waitFor(anna.t().TEXT.SOCIALSHEET.noAddress);
      anna.fill("shareTo", "bob@example.org");
    }
    EXPECT_TRUE(engine::Image(anna.find("sharePicture").node()).loaded());
    anna.tap("sheetConfirm");
    dismissAlert(anna);
    // Counts up with each round: one share's pay after the first button, two after the second,
    // three after the third.
    EXPECT_EQ(earned(anna), ++shares * kScoreShare);
    EXPECT_FALSE(isLive(anna, button));
  }
  EXPECT_NE(anna.app.player.achievementMarks[data::achievements::kShareScore - 1], 0);

  // Past the half minute after which a share would be paid again.
  anna.wait(31s);
  EXPECT_EQ(anna.alert(), nullptr);
  EXPECT_EQ(anna.network().count("addSharedEmailFinalGameScreen"), 1);
  EXPECT_EQ(earned(anna), shares * kScoreShare);

  const std::string picture = engine::readFile(anna.engine().areas().documents / "shareScore.jpg").value();
  EXPECT_TRUE(picture.starts_with("\xFF\xD8"));
  // Three shares leave three files, each equal byte for byte to the stored picture. Comparing
  // inside EXPECT_TRUE keeps the picture's bytes out of a failure's output.
  EXPECT_TRUE(outboxOf(anna, ".jpg") == std::vector(3, picture));
}

TEST_F(ScoreShareJourney, TwoPhonesOfOneAccountAreEachPaidForTheMatchTheyShare) {
  Phone& first = socialPlayer("Anna");
  Phone& second = socialPlayer("Anna", {.seed = 2});
  ASSERT_EQ(first.app.playerId(), second.app.playerId());
  win(first);
  // Another score makes this a match of its own, so its share is not a repeat of the first
  // phone's.
  win(second, 61);
  // The account's balance, as the last reply told it.
  int balance = second.app.player.coins;
  // Each phone's new balance is compared with the one before it, whichever phone showed that. With
  // a balance of B, the first share must show B + kScoreShare and the second B + 2 * kScoreShare.
  for (const auto& [phone, paid] : {std::pair{&first, kScoreShare}, {&second, kScoreShare}}) {
    phone->tap("btnEndEmail");
    phone->fill("shareTo", "bob@example.org");
    phone->tap("sheetConfirm");
    const std::string message = dismissAlert(*phone);
    EXPECT_EQ(phone->app.player.coins - balance, paid) << message;
    balance = phone->app.player.coins;
  }
}

TEST_F(ScoreShareJourney, ACancelledShareEarnsOnlyWhereTheDeviceCannotTell) {
  for (const auto& [device, unseenPosts] : {std::pair{"iphone", 0}, {"android", 1}}) {
    SCOPED_TRACE(device);
    // The device's name serves as the player's too, so each round logs in under a name of its own.
    Phone& phone = socialPlayer(device, {.device = device});
    win(phone);
    for (const char* const button : {"btnEndTwitter", "btnEndEmail", "btnEndFB"}) {
      phone.tap(button);
      phone.tap("sheetCancel");
    }
    if (unseenPosts > 0) dismissAlert(phone);
    // Past the half minute after which a cancelled share would be paid.
    phone.wait(31s);
    // Three sheets are cancelled on each device: the iPhone earns 0, Android one share's pay.
    EXPECT_EQ(earned(phone), unseenPosts * kScoreShare);
    EXPECT_EQ(phone.alert(), nullptr) << "A cancelled mail is neither paid for nor thanked for";
    EXPECT_EQ(phone.network().count("addSharedEmailFinalGameScreen"), 0);
    EXPECT_THAT(outboxOf(phone), IsEmpty());
  }
}

TEST_F(ScoreShareJourney, AGuestIsLinkedOnTheWayToTheShareSheet) {
  Phone& anna = guest();
  win(anna);
  anna.tap("btnEndFB");
  anna.answerAlert(1);
  anna.tap("sheetCancel");
  // Giving up at the login must leave neither a running indicator nor a share sheet, and the
  // button must work again.
  EXPECT_FALSE(anna.engine().activityIndicator());
  EXPECT_FALSE(anna.sees("sharePicture"));

  anna.tap("btnEndFB");
  anna.answerAlert(1);
  logIn(anna, "Anna");
  anna.waitFor("sharePicture");
  anna.tap("sheetConfirm");
  dismissAlert(anna);
  EXPECT_EQ(earned(anna), kScoreShare);
  EXPECT_NE(anna.app.player.authentication.socialId, "");
}

TEST_F(ScoreShareJourney, ARewardThatComesAfterTheMatchStillCounts) {
  Phone& anna = guest();
  win(anna);
  // The reply is held until the lobby is reached, so that the reward arrives when the summary has
  // been left.
  anna.network().holdReply("addSharedEmailFinalGameScreen");
  anna.tap("btnEndEmail");
  anna.fill("shareTo", "bob@example.org");
  anna.tap("sheetConfirm");
  anna.tap("btnEndMainMenu");
  anna.waitForState(GameState::Lobby);
  anna.network().release();
  dismissAlert(anna);
  EXPECT_EQ(earned(anna), kScoreShare);
}

}  // namespace
}  // namespace quillori::test
