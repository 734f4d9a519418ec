/*
 * Follows the online ways into a match: a favourite, a name search, a random opponent and an
 * accepted invitation. Tests prepare accounts in the simulated world, script, hold or drop
 * replies, and then tap through the menus, checking the requests sent, the alerts shown and the
 * state reached. A reply must be scripted or held before the tap that causes its request, and
 * forgetRequests must follow the opening steps, or their calls would show up in the exact lists
 * that callsOf is compared with.
 */
#include "app/Loading.hpp"
#include "app/screens/NewGame.hpp"
#include "data/Achievements.hpp"
#include "data/layout/Lobby.hpp"
#include "journeys/newgame/NewGameJourney.hpp"
#include "services/Relay.hpp"
#include "support/Printers.hpp"

namespace quillori::test {
namespace {

using engine::kForever;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class OnlineStart : public NewGameJourney {
 protected:
  // Waiting for BackgroundSelect first also proves that the opponent was accepted. It returns at
  // the versus screen, before the match itself has opened.
  static void pickBackground(Phone& phone) {
    phone.waitForState(GameState::BackgroundSelect);
    phone.tap(tileOf(0));
    phone.waitForState(GameState::MatchIntro);
  }

  /// Without the uploads that run beside whatever the player does.
  static std::vector<std::string> callsOf(Phone& phone) {
    std::vector<std::string> calls = phone.calls();
    // Only these names are dropped and the rest keep their order, which the ElementsAre checks
    // depend on.
    std::erase_if(calls, [](const std::string& call) {
      return call == "registerPush" || call.find("Achie") != std::string::npos;
    });
    return calls;
  }

  // Reads the first recorded request for the action, so earlier ones have to be forgotten if a
  // later body is meant. With none recorded, at(0) throws instead of reading past the end.
  static std::string bodyOf(Phone& phone, const char* action) {
    return phone.network().requests(action).at(0).request.body;
  }

  // Set up with the fixture, which GoogleTest builds anew for each test, so a test body starts
  // with its own guest.
  Phone& anna = guest("Anna");
};

TEST_F(OnlineStart, APlayerIsFoundBySearch) {
  const Account bob = world().newAccount("Bob");
  world().newAccount("Carla");
  openCreateGame(anna);
  anna.network().forgetRequests();
  anna.tap("btnSearchFriend");
  arriveAt(anna, GameState::SearchFriend);
  anna.tap("bHeaderSearch");
  anna.type("bo");
  anna.key(engine::Key::Enter);
  // Neither opening the field nor pressing Enter after typing sends a search. Only the next tap on
  // the header button does.
  EXPECT_THAT(callsOf(anna), ElementsAre());

  anna.tap("bHeaderSearch");
  anna.waitFor("Bob");
  EXPECT_FALSE(anna.sees("Carla"));
  anna.tap("Bob");
  pickBackground(anna);
  EXPECT_THAT(callsOf(anna), ElementsAre("searchPlayer", "isInvitable2", "getUserAccountInfo"));
  EXPECT_THAT(bodyOf(anna, "isInvitable2"), HasSubstr(bob.id));
  EXPECT_FALSE(anna.sees("fieldSearch"));
  anna.waitFor("Bob", 1200ms);
}

TEST_F(OnlineStart, AFavouriteIsChallengedWithoutTouchingALeftOverRoom) {
  const Account bob = favouriteOf(anna, "Bob");
  const std::string other = runningGame(world(), anna.account(), world().newAccount("Carla"));
  openCreateGame(anna);
  // Puts Carla's running game in the app's current room, as an earlier match could leave it. The
  // exact call list and Bob's id below show that the challenge neither uses that room nor takes
  // its opponent.
  anna.app.room = storedRoom(world(), anna.account(), other);
  anna.network().forgetRequests();
  anna.tap("btnFavouriteFriend");
  pickBackground(anna);
  EXPECT_THAT(callsOf(anna), ElementsAre("isInvitable2", "getUserAccountInfo"));
  EXPECT_EQ(anna.app.opponent.playerId, bob.id);
}

TEST_F(OnlineStart, AFavouritesPhotoGoesWithThatFavouriteAlone) {
  const Account bob = favouriteOf(anna, "Bob");
  favouriteOf(anna, "Carla");
  openCreateGame(anna);
  // A file named after Bob's id stands in for a photo fetched earlier. Carla has none, so she must
  // get the default picture and not inherit Bob's from the round before.
  copy(anna.engine().areas().resources / "images/icon.png",
       anna.engine().areas().temporary / (bob.id + ".png"));
  for (const auto& [name, picture] : {std::pair{"Bob", bob.id + ".png"}, {"Carla", "obj_defaultpp.png"}}) {
    // The refusal keeps the player on this screen so that the next name can be tapped, yet the
    // opponent's picture is already set by then. Scripted anew in each round, because one answer
    // serves one request.
    answer(anna, "isInvitable2", R"({"playerInvitable":1,"opponentInvitable":3})");
    anna.tap(name);
    anna.answerAlert();
    EXPECT_EQ(anna.app.opponent.picture, picture);
  }
}

TEST_F(OnlineStart, AFavouriteRowWearsItsPhotoOnTheFrameAndItsLongestWordUnderTheName) {
  favouriteOf(anna, "Bob");
  favouriteOf(anna, "Carla");
  // Only Bob gets a social id, so exactly one picture request is expected and Carla's row keeps
  // its default.
  world().sql(
      "INSERT INTO social_users (id, name) VALUES ('1001', 'Bob');"
      "UPDATE players SET social_id = '1001' WHERE display_name = 'Bob'");
  openCreateGame(anna);
  anna.waitFor([&] { return anna.network().count("/1001/picture") == 1; });
  anna.waitForAnswers();
  std::vector<engine::Size> photos;
  for (const engine::Object& photo : anna.sight().named("photoFriend"))
    photos.push_back(photo.size());
  EXPECT_THAT(photos, testing::UnorderedElementsAre(engine::Size{52, 52}, engine::Size{54, 54}));

  // Rows a little lower than the lobby's, each with its word line just under the name.
  constexpr float kRow = data::LOBBY::BTNGAMEROW_SMALL.H - 4;
  std::vector<float> names;
  std::vector<float> words;
  for (const char* name : {"Bob", "Carla"})
    names.push_back(anna.find(name).bounds().centre().y);
  for (const engine::Object& word : anna.sight().named(anna.t().TEXT.BARFAVFRIENDS.text + "'-'")) {
    words.push_back(word.bounds().centre().y);
  }
  // Sorting pairs the upper name with the upper word line, whichever favourite is listed first.
  std::ranges::sort(names);
  std::ranges::sort(words);
  ASSERT_EQ(words.size(), 2U);
  EXPECT_NEAR(names[1] - names[0], 1.05F * kRow, 0.5F);
  EXPECT_NEAR(words[0] - names[0], 0.28F * kRow, 0.5F);
}

TEST_F(OnlineStart, TheOpponentsPictureIsFetchedForTheVersusScreen) {
  const Account bob = favouriteOf(anna, "Bob");
  openCreateGame(anna);
  anna.network().answer("getUserAccountInfo", {.status = 200, .body = R"({"status":"OK","code":200,"data":
      {"UserInfo":{"PlayFabId":"B","FacebookInfo":{"FacebookId":"77"}}}})"});
  // The first picture request is lost and the second gets the 200, hence the count of two below.
  anna.network().dropRequest("/77/picture");
  anna.network().answer("/77/picture", {.status = 200});
  anna.tap("Bob");
  pickBackground(anna);
  EXPECT_EQ(anna.network().count("/77/picture"), 2);
  // The picture is named after the player id of the chosen favourite, not after the 77 used to
  // fetch it.
  EXPECT_EQ(anna.app.opponent.picture, bob.id + ".png");
}

TEST_F(OnlineStart, LongNamesAndWordsAreCutBetweenCharactersAndNoWordIsADash) {
  answer(anna, "getFavFriend",
         R"([{"UserInfo":{"PlayFabId":"B","TitleInfo":{"DisplayName":"Åsa Åkesson-Öberg"}},
      "statistic":{"wordLongest":{"word":"ABCDEFGHIJKLMNOÅR"}}},
      {"UserInfo":{"PlayFabId":"C","TitleInfo":{"DisplayName":"Cy"}},"statistic":{"wordLongest":{"word":""}}}])");
  openCreateGame(anna);
  // The name has 17 characters and is cut to 16 plus two dots; the word also has 17 but keeps 15.
  // Counting bytes would cut elsewhere, since Å and Ö take two bytes each in UTF-8.
  EXPECT_TRUE(anna.sees("Åsa Åkesson-Öber.."));
  EXPECT_TRUE(anna.reads("'ABCDEFGHIJKLMNO..'"));
  EXPECT_TRUE(anna.reads(anna.t().TEXT.BARFAVFRIENDS.text + "'-'"));
}

TEST_F(OnlineStart, APlayerWithoutANameIsCalledSoFromTheListsToTheVersusScreen) {
  const Account bob = world().newAccount("Bob");
  answer(anna, "getFavFriend",
         fmt::format(R"([{{"UserInfo":{{"PlayFabId":"{}"}},"statistic":{{"wordLongest":{{"word":""}}}}}}])",
                     bob.id));
  openCreateGame(anna);
  EXPECT_TRUE(anna.sees("-Can Not Get Nam.."));

  answer(anna, "searchPlayer", fmt::format(R"({{"result":[{{"PlayFabId":"{}"}}]}})", bob.id));
  searchFor(anna, "B");
  anna.waitFor("-Can Not Get Name-");
  answer(anna, "isInvitable2", R"({"playerInvitable":1,"opponentInvitable":1})");
  anna.tap("-Can Not Get Name-");
  pickBackground(anna);
  anna.waitFor("-Can N.", 1200ms);
}

TEST_F(OnlineStart, ATutorialTouchThatSlidesOffTheButtonLeavesTheMenuAsItWas) {
  openCreateGame(anna);
  const engine::Point start = anna.locate("btnTutorial");
  anna.press(start);
  anna.moveTo(start + engine::Point{0, 120});
  anna.release();
  // Time for the tutorial to begin, had the touch started it.
  anna.wait(200ms);
  EXPECT_FALSE(anna.app.loadingOverlay->isShown());
  EXPECT_EQ(anna.app.navigator().state(), GameState::CreateGame);
  // A plain tap does start the tutorial, so the button was live and it was the slide that
  // prevented it.
  anna.tap("btnTutorial");
  anna.waitForState(GameState::Tutorial);
}

TEST_F(OnlineStart, AFavouriteIsRemovedOnlyWhenConfirmedAndAnswered) {
  favouriteOf(anna, "Bob");
  openCreateGame(anna);
  anna.tap("btnUnFriend");
  // In this alert button 0 declines and button 1 confirms.
  anna.answerAlert(0);
  // The back key declines, as "No" does.
  anna.tap("btnUnFriend");
  anna.waitForAlert();
  anna.key(engine::Key::Back);
  // Time for a removal to go out, had the key asked for one.
  anna.wait(100ms);
  EXPECT_EQ(anna.network().count("remFavFriend"), 0);
  EXPECT_TRUE(anna.sees("Bob"));

  // A refusal is told as it comes; a request that is lost is sent again.
  anna.network().answer("remFavFriend", {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
      "request": "x", "error": "InvalidParams", "errorCode": 1000})"});
  anna.network().dropRequest("remFavFriend");
  for (const auto notice :
       {&data::AlertMessages::favouriteNotRemoved, &data::AlertMessages::favouriteRemoved}) {
    anna.tap("btnUnFriend");
    anna.answerAlert(1);
    EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.*notice);
    anna.answerAlert();
  }
  anna.waitUntilGone("Bob");
  EXPECT_FALSE(anna.engine().activityIndicator());
  // Two confirmed attempts make three requests: one refused, one lost and one that succeeds. The
  // two declined alerts add none.
  EXPECT_EQ(anna.network().count("remFavFriend"), 3);
}

// Tickets last a week, and the create-game screen has been open for longer.
TEST_F(OnlineStart, AFavouriteIsRemovedAfterAWeekWithTheScreenOpen) {
  favouriteOf(anna, "Bob");
  openCreateGame(anna);
  // Eight days outlast the week of the ticket. The skip has to come after the screen is open, so
  // that the removal starts with an expired one.
  world().timeline().skip(std::chrono::days(8));
  anna.tap("btnUnFriend");
  anna.answerAlert(1);
  EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.favouriteRemoved);
  anna.answerAlert();
  anna.waitUntilGone("Bob");
}

TEST_F(OnlineStart, ARandomOpponentIsSoughtAgainUntilThereIsOne) {
  openCreateGame(anna);
  anna.network().forgetRequests();
  anna.tap("btnRandomFriend");
  // One millisecond short of five seconds: until then the search must not have asked the server
  // anything.
  anna.wait(4999ms);
  EXPECT_THAT(callsOf(anna), ElementsAre());
  EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.nobodyToPlay);

  // Bob is created only after the first search has come up empty, so the second one, started by
  // button 0, can find him.
  const Account bob = world().newAccount("Bob");
  anna.answerAlert(0);
  pickBackground(anna);
  // Searching again repeats RandomMatchPlayer but not isInvitable1, which is asked once for the
  // whole search.
  EXPECT_THAT(callsOf(anna), ElementsAre("isInvitable1", "RandomMatchPlayer", "RandomMatchPlayer",
                                         "isInvitable2", "getUserAccountInfo"));
  EXPECT_EQ(anna.app.opponent.playerId, bob.id);
  // Achievement numbers start at 1 and the marks at index 0, hence the subtraction.
  EXPECT_NE(anna.app.player.achievementMarks[data::achievements::kChallengeRandomOpponent - 1], 0);
}

TEST_F(OnlineStart, CancellingCountsOnlyUntilAnOpponentIsFound) {
  world().newAccount("Bob");
  openCreateGame(anna);
  // Cancelling during the search returns to the menu; cancelling once the opponent is being
  // checked comes too late and the background choice opens. The second case must stay last, as it
  // leaves the menu that the loop taps on.
  for (const auto& [pending, outcome] : {std::pair{"RandomMatchPlayer", GameState::CreateGame},
                                         {"isInvitable2", GameState::BackgroundSelect}}) {
    anna.network().holdReply(pending);
    anna.tap("btnRandomFriend");
    // Makes sure the request is really pending, so that the cancel falls between request and
    // reply.
    anna.waitFor([&] { return anna.network().heldCount() == 1; });
    anna.tap("bCancel");
    anna.network().release();
    anna.waitForState(outcome);
  }
  // Only the second round asks this, so the reply released after the first cancel led to nothing.
  EXPECT_EQ(anna.network().count("isInvitable2"), 1);
}

TEST_F(OnlineStart, ARandomSearchThatKeepsFailingNamesItsSiteOrReturnsToTheMenu) {
  openCreateGame(anna);
  anna.network().dropRequest("RandomMatchPlayer", kForever);
  anna.tap("btnRandomFriend");
  EXPECT_THAT(anna.waitForAlert(60s).message, StartsWith("105 - "));
  // Set before the alert is answered, so that whatever follows the answer already finds no
  // connection.
  anna.network().setOffline(true);
  anna.answerAlert();
  EXPECT_EQ(anna.waitForAlert(60s).message, anna.t().messages.noConnection);
  anna.answerAlert();
  EXPECT_TRUE(anna.canReach("btnRandomFriend"));
}

TEST_F(OnlineStart, AFullGameListGetsItsNoticeOnEveryRoad) {
  favouriteOf(anna, "Bob");
  openCreateGame(anna);
  // Checks both refusals on one road: 3 for the player means their own list is full, 3 for the
  // opponent means the other's is. Each must leave the same screen usable, since the second round
  // taps the same button again.
  const auto expectRefusals = [&](std::string_view button, GameState state) {
    for (const auto& [codes, message] :
         {std::pair{R"({"playerInvitable":3})", &data::AlertMessages::atGameLimit},
          {R"({"playerInvitable":1,"opponentInvitable":3})", &data::AlertMessages::opponentAtGameLimit}}) {
      answer(anna, "isInvitable2", codes);
      anna.tap(button);
      EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.*message);
      EXPECT_FALSE(anna.app.loadingOverlay->isShown());
      anna.answerAlert();
      anna.waitForState(state);
    }
  };
  expectRefusals("btnFavouriteFriend", GameState::CreateGame);
  expectRefusals("btnRandomFriend", GameState::CreateGame);
  searchFor(anna, "Bob");
  expectRefusals("barFriend", GameState::SearchFriend);
  EXPECT_TRUE(anna.canReach("bHeaderSearch"));
}

TEST_F(OnlineStart, TheSearchFieldComesBackOnlyWhenTheOpponentIsFull) {
  favouriteOf(anna, "Bob");
  openCreateGame(anna);
  searchFor(anna, "Bob");
  for (const auto& [codes, isShownAgain] : {std::pair{R"({"playerInvitable":3})", false},
                                            {R"({"playerInvitable":1,"opponentInvitable":3})", true}}) {
    answer(anna, "isInvitable2", codes);
    anna.tap("barFriend");
    anna.waitForAlert();
    anna.answerAlert();
    // Time for the field to come back, which it must not do in one of the cases.
    anna.wait(100ms);
    EXPECT_EQ(anna.canReach("bHeaderSearch"), isShownAgain) << codes;
  }
  anna.tap("bHeaderBack");
  anna.waitForState(GameState::CreateGame);
}

TEST_F(OnlineStart, TheFreeGameLimitEndsARandomSearchInTheLobbyWithTheOffer) {
  world().newAccount("Bob");
  openCreateGame(anna);
  // A 2 for the player is the free limit, which ends in the lobby with the upgrade offer, whereas
  // a 3 leaves the player on the screen they were on.
  answer(anna, "isInvitable2", R"({"playerInvitable":2,"opponentInvitable":1})");
  anna.tap("btnRandomFriend");
  EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.gameLimitReached);
  anna.answerAlert();
  anna.waitForState(GameState::Lobby);
  anna.waitFor("btnSubmitUpgradeAds");
}

TEST_F(OnlineStart, RepliesThatArriveAfterLeavingStartNothing) {
  favouriteOf(anna, "Bob");
  for (const char* pending : {"isInvitable2", "getUserAccountInfo"}) {
    // Shown directly, because the second round begins on the single-player screen where the first
    // one ended.
    anna.app.createGame->show();
    anna.network().holdReply(pending);
    anna.tap("Bob");
    anna.waitForAnswers();
    // While isInvitable2 is held the background choice cannot open, so this tap matters only for
    // the later request.
    if (anna.app.navigator().state() == GameState::BackgroundSelect) anna.tap(tileOf(0));
    anna.waitFor([&] { return anna.network().heldCount() == 1; });
    anna.app.closeCurrentScreen();
    anna.app.singlePlayer->show();
    anna.network().release();
    // The late reply takes the player nowhere, however long.
    anna.wait(3s);
    EXPECT_EQ(anna.app.navigator().state(), GameState::SinglePlayer) << pending;
  }
}

TEST_F(OnlineStart, AnAcceptedInvitationStoresItsBackgroundAlsoAfterALostConnection) {
  const std::string room = inviteToGame(world(), world().newAccount("Bob"), anna.account());
  restart(anna);
  arriveAt(anna, GameState::Lobby);
  // Unlocks every background, so that tiles 3 and 4 can be chosen whatever the new player owns.
  anna.app.player.unlockedBackgrounds.fill(true);
  anna.tap("btnAccept");
  arriveAt(anna, GameState::BackgroundSelect);
  anna.network().setOffline(true);
  anna.tap(tileOf(3));
  EXPECT_EQ(anna.waitForAlert(60s).message, anna.t().messages.noConnection);
  // The choice is sent six times in all before the player is told that there is no connection.
  EXPECT_EQ(anna.network().count("updateBgIdx"), 6);

  anna.network().mend();
  anna.answerAlert();
  anna.tap(tileOf(4));
  anna.waitForState(GameState::MatchIntro);
  const rules::PlayerEntry entry = storedRoom(world(), anna.account(), room).player(anna.app.playerId());
  EXPECT_FALSE(entry.isInvited);
  // The tile picked after the connection returned is stored, not the 3 whose request never got
  // through.
  EXPECT_EQ(entry.background, 4);
}

TEST_F(OnlineStart, AnInvitationOpenedByANotificationOverTheComputersMenuGoesBackToTheLobby) {
  const std::string room = inviteToGame(world(), world().newAccount("Bob"), anna.account());
  openSinglePlayer(anna);
  anna.suspend();
  // Placed between suspend and resume, as a notification opened from outside the game would be,
  // for the resume to act on.
  anna.app.pendingPush = PendingPush{.kind = services::PushEvent::OpenMatch,
                                     .refresh = services::PushRefresh::Turn,
                                     .room = storedRoom(world(), anna.account(), room)};
  anna.resume();
  arriveAt(anna, GameState::BackgroundSelect);
  anna.key(engine::Key::Back);
  anna.waitForLobby();
  EXPECT_TRUE(anna.canReach("btnAccept") || anna.canReach("btnYourTurn"));
}

// The choice of opponent found room for one more game; the invitation that came while the background was
// chosen took it.
TEST_F(OnlineStart, AnInvitationThatFillsTheFreeLimitMeanwhileIsToldAfterTheVersusScreen) {
  favouriteOf(anna, "Bob");
  for (int game = 0; game < 9; ++game) {
    runningGame(world(), world().newAccount(fmt::format("Player {}", game)), anna.account());
  }
  openCreateGame(anna);
  anna.tap("btnFavouriteFriend");
  anna.waitForState(GameState::BackgroundSelect);
  // Must wait until the background choice is open: with nine games the check has passed by then,
  // and this invitation becomes the tenth.
  inviteToGame(world(), world().newAccount("Cas"), anna.account());
  pickBackground(anna);
  EXPECT_EQ(anna.waitForAlert(10s).message, anna.t().messages.gameLimitReached);
  anna.waitFor("btnSubmitUpgradeAds");
  anna.answerAlert();
  anna.waitForState(GameState::Lobby);
  EXPECT_TRUE(anna.sees("btnSubmitUpgradeAds")) << "the offer stays over the lobby";
  // Still ten, the nine running games and the invitation from Cas, so no room was made for the
  // favourite.
  EXPECT_EQ(world().run(anna.account(), services::Action::GetLobby).results()["rooms"].list().size(), 10U);
}

TEST_F(OnlineStart, TheVersusScreenGoesHoweverTheStartEnds) {
  favouriteOf(anna, "Bob");
  const auto loseConnection = [&] {
    anna.network().setOffline(true);
    anna.waitForAlert(60s);
    anna.network().mend();
    anna.answerAlert();
  };
  const std::pair<std::function<void()>, GameState> starts[] = {
      {[&] { answer(anna, "newGame", R"({"result":false})"); }, GameState::Lobby},
      {loseConnection, GameState::Lobby},
      {[] {}, GameState::OnlineMatch},
  };
  // Each round starts from the lobby, so the case that ends in the match has to come last.
  for (const auto& [disturb, outcome] : starts) {
    openCreateGame(anna);
    anna.tap("btnFavouriteFriend");
    pickBackground(anna);
    disturb();
    anna.waitForState(outcome);
    anna.waitUntilGone("transScreen", 1s);
    // Neither has too many games, so the room was not to be had.
    if (&starts[0].first == &disturb) {
      EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.matchNotLoaded);
      anna.answerAlert();
    }
  }
}

TEST_F(OnlineStart, TheRelayIsConnectedFromTheLobbyUntilTheSignOut) {
  // The reference is still read after the sign-out, so the client object has to outlive the
  // session.
  const services::Relay& relay = anna.app.relayConnection->relayClient();
  anna.waitFor([&] { return relay.state() == services::RelayState::Connected; });
  EXPECT_EQ(anna.app.player.relay.region.game, "EU");
  anna.app.closeCurrentScreen();
  anna.app.signOut(SignOutCause::Asked);
  anna.waitFor([&] { return relay.state() == services::RelayState::Uninitialised; });
  EXPECT_EQ(relay.state(), services::RelayState::Uninitialised);
}

}  // namespace
}  // namespace quillori::test
