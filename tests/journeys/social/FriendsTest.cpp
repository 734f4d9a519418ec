/*
 * Plays the list of friends who also play the game, reached from the create-game screen: paging,
 * photos, search, starting a match and inviting. Members are added to the world before the list is
 * opened, since the list keeps showing what it loaded. Failures are brought in by dropped or
 * altered answers, by SQL or by going offline, and the tests then check which screen the player is
 * left on.
 */
#include <fmt/format.h>

#include "journeys/social/SocialJourney.hpp"
#include "support/Games.hpp"

namespace quillori::test {
namespace {

class FriendsJourney : public SocialJourney {
 protected:
  /// More than the 25 of one page, called "Friend 01" and on.
  void addManyFriends() {
    // Two digits keep the order by name the same as the order by number, with Friend 03 ahead of
    // Friend 12.
    for (int number = 1; number <= 28; ++number) {
      playingMember(fmt::format("Friend {:02}", number));
    }
  }

  static int countOf(Phone& phone, std::string_view name) { return std::ssize(phone.sight().named(name)); }
};

TEST_F(FriendsJourney, ListsEveryPageFetchesPhotosAsNeededAndFiltersByTyping) {
  addManyFriends();
  playingMember("Zoe van Oldenbarnevelt");
  Phone& anna = socialPlayer();
  openFriends(anna);
  // 29 friends at 25 a page make two requests.
  EXPECT_EQ(anna.network().count("/friends?"), 2);
  EXPECT_EQ(countOf(anna, "butt_friend1.png"), 29);
  // Photos come five at a time, two pages at first; the wheel below brings a third, 15 in all.
  EXPECT_EQ(countOf(anna, "friendPhotoReal"), 10);
  // Past the second page's mark come the third page's photos, and so on, each page once.
  anna.wheel("Friend 03", {0, -400});
  anna.waitUntilStill("butt_friend1.png");
  anna.waitForAnswers();
  EXPECT_EQ(countOf(anna, "friendPhotoReal"), 15);
  const int fetched = anna.network().count("/picture");
  anna.wheel("Friend 12", {0, -1000});
  anna.waitUntilStill("butt_friend1.png");
  anna.waitForAnswers();
  anna.wheel("Friend 20", {0, 200});
  anna.waitUntilStill("butt_friend1.png");
  anna.waitForAnswers();
  // The 14 are the 29 friends less the 15 photos already there; scrolling back up fetched none
  // again.
  EXPECT_EQ(anna.network().count("/picture") - fetched, 14);

  anna.tap("bHeaderSearch");
  // The search looks at the full name: the row shows it cut to "Zoe van Oldenbarn..", which does
  // not contain the typed text.
  anna.type("BARNEVELT");
  anna.waitFor([&] { return countOf(anna, "butt_friend1.png") == 1; });
  EXPECT_EQ(countOf(anna, "butt_friend1.png"), 1);
  EXPECT_EQ(countOf(anna, "friendPhotoReal"), 1);
  EXPECT_TRUE(anna.canReach("Zoe van Oldenbarn.."));

  anna.tap("btnFriend");
  EXPECT_EQ(countOf(anna, "butt_friend1.png"), 29);
  anna.tap("bHeaderBack");
  anna.waitForState(GameState::CreateGame);
}

TEST_F(FriendsJourney, AGuestLinksAndStartsAMatchWithAFriend) {
  const std::string bob = playingMember("Bob");
  Phone& anna = guest();
  openCreateGame(anna);
  anna.tap("btnFBFriend");
  anna.answerAlert(0);
  logIn(anna, "Anna");
  // The link starts on the create-game screen as well, so waiting for that state alone could end
  // before the link is made.
  anna.waitFor([&] { return anna.network().count("storeFacebookInfo") == 1; });
  anna.waitForState(GameState::CreateGame);

  anna.tap("btnFBFriend");
  anna.tap("Bob");
  anna.waitForState(GameState::BackgroundSelect);
  EXPECT_EQ(anna.app.opponent.playerId, bob);
  EXPECT_EQ(anna.app.opponent.picture, "playedFriend1.png");
  EXPECT_FALSE(anna.sees("friendList"));

  anna.tap(tileOf(0));
  anna.waitForState(GameState::MatchIntro);
  anna.waitFor("btnNOCharge");
  EXPECT_TRUE(anna.app.room.value().hasPlayer(bob));
}

TEST_F(FriendsJourney, AnOpponentsPictureThatCannotBeStoredGivesWayToTheDefaultOne) {
  const std::string bob = playingMember("Bob");
  Phone& anna = socialPlayer();
  openFriends(anna);
  anna.tap("Bob");
  anna.waitForState(GameState::BackgroundSelect);
  refuseToStore(anna, bob + ".png");
  anna.tap(tileOf(0));
  anna.waitForState(GameState::MatchIntro);
  EXPECT_EQ(anna.app.opponent.picture, kDefaultPicture);
  EXPECT_EQ(anna.alert(), nullptr);
}

TEST_F(FriendsJourney, AFriendWhoHasLeftTheGameIsReportedAndTheListStays) {
  playingMember("Bob");
  Phone& anna = socialPlayer();
  openFriends(anna);
  // The list was loaded before, so it still offers Bob, whose identity the back-end can no longer
  // match to a player.
  world().sql("UPDATE players SET social_id = NULL WHERE display_name = 'Bob'");
  anna.tap("Bob");
  EXPECT_EQ(anna.waitForAlert().title, anna.t().titles.idNotFound);
  anna.answerAlert();
  EXPECT_TRUE(anna.canReach("Bob"));
}

TEST_F(FriendsJourney, AtTheGameLimitNoMatchStartsAndWithoutAConnectionTheListGivesWay) {
  playingMember("Bob");
  Phone& anna = socialPlayer();
  openFriends(anna);
  const Account carl = world().newAccount("Carl");
  // The limit is reached from here on, yet the first tap on Bob reports the lost connection, as
  // looking up his id comes first; the second tap meets the limit.
  for (int game = 0; game < anna.app.entitlements.matchLimit; ++game) {
    startGame(world(), anna.account(), carl);
  }
  anna.network().dropRequest("getPlayFabIDsFromFacebookIDs");
  anna.tap("Bob");
  anna.network().setOffline(true);
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.noConnection);
  arriveAt(anna, GameState::CreateGame);

  anna.network().setOffline(false);
  anna.tap("btnFBFriend");
  anna.tap("Bob");
  anna.tap("btnCloseUpgradeAds");
  anna.waitUntilGone("rectDarkShadow");
  EXPECT_TRUE(anna.canReach("Bob"));
}

TEST_F(FriendsJourney, AFailedListingReturnsToTheCreateGameScreen) {
  addManyFriends();
  Phone& anna = socialPlayer();
  openCreateGame(anna);
  const auto tryListing = [&] {
    anna.arriveAt(GameState::CreateGame);
    anna.tap("btnFBFriend");
    // A failed assertion leaves only the lambda. It makes sure that the list was entered, so that
    // the wait below sees a return and not a screen never left.
    ASSERT_EQ(anna.app.navigator().state(), GameState::FriendList);
    anna.waitForState(GameState::CreateGame);
  };
  for (const char* const body : {R"({"error":{"code":190}})", "not JSON"}) {
    anna.network().answer("/friends?", {.status = 200, .body = body});
    tryListing();
  }
  // Loses the second page, which exists only with more than 25 friends; the first page alone is
  // not shown.
  anna.network().dropRequest("offset=25");
  tryListing();
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.friendsNotLoaded);
}

TEST_F(FriendsJourney, AFailedPhotoDoesNotKeepTheOverlayUp) {
  playingMember("Bob");
  Phone& anna = socialPlayer();
  anna.network().dropRequest("/picture");
  openFriends(anna);
  EXPECT_TRUE(anna.canReach("Bob"));
  EXPECT_FALSE(anna.sees("friendPhotoReal"));
}

TEST_F(FriendsJourney, AnInvitationFromTheListOnlyThanks) {
  playingMember("Bob");
  member("Carl");
  Phone& anna = socialPlayer();
  openFriends(anna);
  anna.tap("btnInvite");
  anna.tap("Carl");
  anna.tap("sheetConfirm");
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.thanksForInviting);
  EXPECT_EQ(anna.network().count("/social/invite"), 1);
  EXPECT_EQ(anna.network().count("addCoins"), 0);
  EXPECT_FALSE(anna.sees("Bob"));
  anna.tap("btnFriend");
  EXPECT_TRUE(anna.canReach("Bob"));
}

}  // namespace
}  // namespace quillori::test
