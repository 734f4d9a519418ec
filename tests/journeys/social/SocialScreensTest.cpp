/*
 * Walks one phone through the friend list and then the social sheets, taking a screenshot at each
 * stop with no expectations of its own. The sheets are opened by calls on the app's sharing
 * object, and pauses of fixed length let them settle before their pictures.
 */
#include "app/screens/Social.hpp"
#include "journeys/social/SocialJourney.hpp"

namespace quillori::test {
namespace {

using SocialScreens = SocialJourney;

TEST_F(SocialScreens, Friends) {
  forEachLook([this] {
    Phone& anna = socialPlayer();
    openFriends(anna);
    anna.screenshot("friends-none");
    for (const char* const name : {"Bob", "Dewi Lestari", "Åsa Lindqvist", "Maximiliaan van Wassenaar",
                                   "Joanne", "Ketut", "Sanne de Wit", "Oskar"}) {
      playingMember(name);
    }
    anna.tap("bHeaderBack");
    arriveAt(anna, GameState::CreateGame);
    anna.tap("btnFBFriend");
    anna.wait(500ms);
    anna.screenshot("friends");
    anna.tap("bHeaderSearch");
    anna.type("an");
    anna.wait(500ms);
    anna.screenshot("friends-search");
    anna.tap("btnInvite");
    anna.tap("Joanne");
    anna.wait(500ms);
    anna.screenshot("sheet-invite");
  });
}

TEST_F(SocialScreens, Sheets) {
  forEachLook([this] {
    Phone& anna = guest();
    Sharing& sharing = *anna.app.sharing;
    const auto shoot = [&](std::string_view name) {
      anna.wait(500ms);
      anna.screenshot(name);
      anna.tap("sheetCancel");
    };
    anna.wait(1500ms);
    sharing.CheckRateUs();
    anna.tap("star4");
    shoot("sheet-rating");
    sharing.CheckShareQuilloriOnTwitter();
    shoot("sheet-recommend");
    // No match is played here, so a picture of the current stage is stored under the score's name
    // before the sheets that share a score open.
    anna.engine().snapshot(anna.engine().stage(), anna.engine().areas().documents / kShareScorePicture);
    sharing.ShareScoreOnEmail([] {});
    shoot("sheet-mail");
    sharing.CheckShareScoreOnFB([] {});
    anna.answerAlert(1);
    // With this password the login sheet stays up for its picture; the later login, which names
    // none, leads on to the post sheet.
    logIn(anna, "Anna", "short");
    shoot("sheet-login");
    sharing.CheckShareScoreOnFB([] {});
    anna.answerAlert(1);
    logIn(anna, "Anna");
    anna.waitFor("sharePicture");
    shoot("sheet-post");
  });
}

}  // namespace
}  // namespace quillori::test
