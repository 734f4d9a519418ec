/*
 * Opens the friend list and the social sheets by the buttons a player would tap, checks what they
 * show and then takes their pictures. Waits depend on what is on the screen, such as a title or a
 * button that has come to rest, so a picture is not taken halfway through a movement.
 */
#include "data/ShareTexts.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/TextField.hpp"
#include "journeys/social/SocialJourney.hpp"

namespace quillori::test {
namespace {

using SocialScreenshots = SocialJourney;

// Being in sight is not enough: the node that was found is wrapped as a button and asked whether
// it is enabled.
bool isLive(Phone& phone, std::string_view button) {
  return engine::Button(phone.find(button).node()).enabled();
}

TEST_F(SocialScreenshots, Friends) {
  forEachLook([this] {
    // Friends are counted by the picture on their rows, which gives 0, then 8, then 3 after the
    // search.
    const auto rows = [](Phone& phone) { return std::ssize(phone.sight().named("butt_friend1.png")); };
    Phone& anna = socialPlayer();
    openFriends(anna);
    EXPECT_EQ(rows(anna), 0);
    anna.screenshot("friends-none");
    for (const char* const name : {"Bob", "Dewi Lestari", "Åsa Lindqvist", "Maximiliaan van Wassenaar",
                                   "Joanne", "Ketut", "Sanne de Wit", "Oskar"}) {
      playingMember(name);
    }
    anna.tap("bHeaderBack");
    arriveAt(anna, GameState::CreateGame);
    anna.tap("btnFBFriend");
    anna.waitForState(GameState::FriendList);
    // Reaching the state does not show that the replies are in, and the rows are counted at once
    // afterwards.
    anna.waitForAnswers();
    EXPECT_EQ(rows(anna), 8);
    anna.screenshot("friends");
    anna.tap("bHeaderSearch");
    anna.type("an");
    anna.waitFor([&] { return rows(anna) == 3; });
    // Maximiliaan, Joanne and Sanne.
    EXPECT_EQ(rows(anna), 3);
    EXPECT_TRUE(anna.canReach("Joanne"));
    anna.screenshot("friends-search");
    anna.tap("btnInvite");
    anna.waitFor(anna.t().titles.inviteFriends);
    anna.tap("Joanne");
    anna.waitUntilStill("sheetConfirm");
    EXPECT_TRUE(isLive(anna, "sheetConfirm"));
    anna.screenshot("sheet-invite");
  });
}

// Each sheet is opened where a player opens it, and shows what it is for.
TEST_F(SocialScreenshots, Sheets) {
  forEachLook([this] {
    Phone& anna = guest();
    const data::SocialSheetTexts& t = anna.t().TEXT.SOCIALSHEET;
    // Closes the sheet it has pictured, so the next one opens over a clear screen.
    const auto shoot = [&](std::string_view name) {
      anna.waitUntilStill("sheetCancel");
      anna.screenshot(name);
      anna.tap("sheetCancel");
      EXPECT_FALSE(anna.sees("sheetCancel")) << name;
    };
    anna.waitForLiveLobby();
    anna.tap("btnRateUs");
    // The rating cannot be confirmed until a star is chosen.
    EXPECT_FALSE(isLive(anna, "sheetConfirm"));
    anna.tap("star4");
    EXPECT_TRUE(isLive(anna, "sheetConfirm"));
    shoot("sheet-rating");

    anna.tap("btnTwitter");
    anna.waitFor(t.shortMessageTitle);
    EXPECT_EQ(engine::TextField(anna.find("shareMessage").node()).text(),
              data::microblogPost(anna.settings.storeLink));
    shoot("sheet-recommend");

    // The shares of a match's score, from the buttons of its summary.
    winToTheSummary(anna);
    anna.tap("btnEndEmail");
    anna.waitFor(t.mailTitle);
    EXPECT_TRUE(anna.sees("sharePicture"));
    EXPECT_TRUE(anna.sees("shareSubject"));
    shoot("sheet-mail");

    // A guest links the account first.
    anna.tap("btnEndFB");
    anna.answerAlert(1);
    anna.waitFor(t.loginTitle);
    // The refused password leaves the account unlinked, which is why the same button raises the
    // same alert again below.
    logIn(anna, "Anna", "short");
    anna.waitFor(t.shortPassword);
    shoot("sheet-login");
    anna.tap("btnEndFB");
    anna.answerAlert(1);
    logIn(anna, "Anna");
    anna.waitFor("sharePicture");
    EXPECT_TRUE(anna.sees(t.postTitle));
    shoot("sheet-post");
  });
}

}  // namespace
}  // namespace quillori::test
