#include "app/Loading.hpp"
#include "app/Portrait.hpp"
#include "app/screens/NewGame.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "match/flow/TurnFlow.hpp"
#include "services/Relay.hpp"

namespace quillori::test {
namespace {

using ComingAndGoing = MatchJourney;

TEST_F(ComingAndGoing, TheNextMatchButtonWorksThroughTheWaitingMatches) {
  const Account cas = newPlayer("Cas");
  const std::string withCas = arrange(annasAccount, cas, {});
  roomId = arrange(annasAccount, bosAccount, {});
  bo.enter("btnOpponentTurn");
  anna.enter("Playing with Cas");
  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_FALSE(anna.phone.sees("btnGoToNextGame"));
  anna.submit(anna.spell("CAT"));
  anna.phone.waitFor("wordPanelGroup");
  // A while into the word's panel, in which the button may not come.
  anna.phone.wait(1s);
  EXPECT_FALSE(anna.phone.sees("btnGoToNextGame")) << "it waits for the word panel";
  anna.phone.waitFor("btnGoToNextGame");

  passTurn(world(), cas, withCas);
  anna.pullDown();
  anna.phone.waitUntilGone("btnGoToNextGame");
  ASSERT_TRUE(anna.waitForTurn());
  // While an advertisement holds the table the button waits, and it comes as soon as the table is free.
  match::Hold advertisement = anna.table().gates.opponentsTurn.hold();
  anna.pass();
  // Long enough for the button to come, which it may not while the table is held.
  anna.phone.wait(3s);
  EXPECT_FALSE(anna.phone.sees("btnGoToNextGame"));
  advertisement.reset();
  // It looks again every 550 ms.
  anna.phone.wait(600ms);
  EXPECT_TRUE(anna.phone.sees("btnGoToNextGame"));
  anna.waitForNextMatchButton();
  anna.phone.tap("btnGoToNextGame");

  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.room().id, roomId);
  EXPECT_EQ(anna.phone.app.opponent.name, "Bo");
  anna.pass();
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_FALSE(anna.phone.sees("btnGoToNextGame")) << "no other match waits";
  bo.submit(bo.spell("BIN"));
  EXPECT_TRUE(anna.waitForTurn());
}

// Eight games wait on their opponents, so a free player has room for two more of her own: the two oldest. The
// button leads past the newest, which the lobby keeps behind the upgrade.
TEST_F(ComingAndGoing, TheNextMatchButtonLeadsOnlyWhereTheGameLimitLets) {
  for (int game = 0; game < 8; ++game) {
    arrange(annasAccount, newPlayer(fmt::format("Waiting {}", game)), {.isPlayersTurn = false});
  }
  roomId = arrange(annasAccount, bosAccount, {});
  world().timeline().skip(1min);
  const std::string withCas = arrange(annasAccount, newPlayer("Cas"), {});
  world().timeline().skip(1min);
  arrange(annasAccount, newPlayer("Dee"), {});
  anna.enter("Playing with Bo");
  ASSERT_TRUE(anna.waitForTurn());
  anna.pass();
  anna.waitForNextMatchButton();
  anna.phone.tap("btnGoToNextGame");

  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.room().id, withCas);
  anna.pass();
  // Long enough for the button to come, which it may not.
  anna.phone.wait(3s);
  EXPECT_FALSE(anna.phone.sees("btnGoToNextGame")) << "Dee's game lies beyond the limit";
}

// The lists that tell where the limit lies are the lobby's, which a notification's road has to fetch: they
// may be older than the services', or not be there at all.
TEST_F(ComingAndGoing, ANotificationOfAGameBeyondTheLimitLeadsToItsLockedRowAndTheOffer) {
  for (int game = 0; game < 8; ++game) {
    arrange(annasAccount, newPlayer(fmt::format("Waiting {}", game)), {.isPlayersTurn = false});
  }
  const std::string withCas = arrange(annasAccount, newPlayer("Cas"), {});
  world().timeline().skip(1min);
  arrange(annasAccount, newPlayer("Dee"), {});
  world().timeline().skip(1min);
  roomId = arrange(annasAccount, bosAccount, {});
  anna.phone.waitFor([&] { return anna.phone.app.isPushTokenSent; });
  anna.phone.suspend();
  anna.phone.app.pendingPush = PendingPush{
      .kind = services::PushEvent::YourTurn, .refresh = services::PushRefresh::Turn, .room = stored()};
  anna.phone.resume();

  anna.phone.waitFor("btnCloseUpgradeAds", 20s);
  EXPECT_EQ(anna.phone.app.navigator().state(), GameState::Lobby);
  EXPECT_FALSE(anna.isAtTable());
  anna.phone.tap("btnCloseUpgradeAds");
  anna.phone.waitUntilGone("btnCloseUpgradeAds");
  // Bo's game is locked.
  anna.phone.tap("Playing with Bo");
  anna.phone.waitFor("btnCloseUpgradeAds");
  EXPECT_TRUE(anna.requests("endTurn").empty());

  // A game within the limit opens from its notification as before.
  anna.phone.tap("btnCloseUpgradeAds");
  anna.phone.waitUntilGone("btnCloseUpgradeAds");
  anna.phone.suspend();
  anna.phone.app.pendingPush = PendingPush{.kind = services::PushEvent::YourTurn,
                                           .refresh = services::PushRefresh::Turn,
                                           .room = storedRoom(world(), annasAccount, withCas)};
  anna.phone.resume();
  anna.waitForRoom([&](const rules::Room& room) { return room.id == withCas; });
  EXPECT_TRUE(anna.waitForTurn());
}

TEST_F(ComingAndGoing, TheNextMatchOpensAtAPressWithItsOpponentsPictureOrWithout) {
  world().sql("INSERT INTO social_users (id, name) VALUES ('77', 'Somebody')");
  for (const Account& opponent : {newPlayer("Cas"), newPlayer("Dee")}) {
    arrange(annasAccount, opponent, {},
            [](rules::Room& room) { room.players[1].social = rules::SocialInfo{"77"}; });
  }
  arrange(annasAccount, bosAccount, {.isPlayersTurn = false});
  anna.enter("btnOpponentTurn");
  const auto goOn = [&] {
    anna.waitForNextMatchButton();
    anna.phone.press("btnGoToNextGame");
    EXPECT_TRUE(anna.waitForTurn());
    anna.phone.release();
    return anna.phone.app.opponent;
  };

  const auto first = goOn();
  EXPECT_EQ(first.picture, first.playerId + ".png");
  anna.pass();
  anna.phone.network().dropRequest("/77/picture");
  const auto second = goOn();
  EXPECT_NE(second.name, first.name);
  EXPECT_EQ(second.picture, kDefaultPicture);
}

TEST_F(ComingAndGoing, TheTableStaysOutOfReachWhileTheNextOpponentsPictureComes) {
  world().sql("INSERT INTO social_users (id, name) VALUES ('77', 'Somebody')");
  const std::string withCas = arrange(annasAccount, newPlayer("Cas"), {}, [](rules::Room& room) {
    room.players[1].social = rules::SocialInfo{"77"};
  });
  arrange(annasAccount, bosAccount, {.isPlayersTurn = false});
  anna.enter("btnOpponentTurn");
  anna.waitForNextMatchButton();
  anna.phone.network().holdReply("/77/picture");
  anna.phone.tap("btnGoToNextGame");
  anna.phone.waitFor([&] { return anna.phone.network().heldCount() == 1; });
  EXPECT_FALSE(anna.phone.app.loadingOverlay->isShown()) << "the overlay comes with the picture";
  EXPECT_EQ(anna.phone.app.opponent.name, "Cas");
  EXPECT_EQ(anna.phone.app.player.selection.matchEntry, MatchEntry::Resume);
  anna.phone.tap("btnGoToNextGame");
  anna.phone.network().release();

  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.room().id, withCas) << "the second tap took no further step";
  EXPECT_EQ(anna.phone.app.opponent.picture, anna.phone.app.opponent.playerId + ".png");
}

TEST_F(ComingAndGoing, TheBackEndMayChooseTheOpponent) {
  anna.phone.waitForLobby();
  favouriteOf(anna.phone, "Cas");
  openCreateGame(anna.phone);
  anna.phone.tap("btnFavouriteFriend");
  anna.phone.waitForState(GameState::BackgroundSelect);
  anna.phone.app.player.selection.opponentFrom = OpponentFrom::Random;
  anna.phone.network().dropReply("newRandomGame");
  pickBackground(anna, 1);
  EXPECT_EQ(anna.requests("newRandomGame").size(), 2U);
  EXPECT_EQ(anna.state().me().background, 1);
  EXPECT_EQ(world().run(annasAccount, services::Action::GetLobby).results()["rooms"].list().size(), 1U);
}

TEST_F(ComingAndGoing, APushOpensItsOwnMatchOverAnotherAndIsHeardThere) {
  arrange(annasAccount, newPlayer("Cas"), {});
  roomId = arrange(bosAccount, annasAccount, {});
  anna.enter("btnYourTurn");
  bo.enter("btnYourTurn");
  ASSERT_TRUE(bo.waitForTurn());
  anna.phone.waitFor([&] { return anna.phone.app.isPushTokenSent; });
  anna.phone.suspend();
  bo.submit(bo.spell("CAT"));
  // Anna opens the game by the notification of Bo's move.
  anna.phone.app.pendingPush = PendingPush{
      .kind = services::PushEvent::YourTurn, .refresh = services::PushRefresh::Turn, .room = stored()};
  anna.phone.resume();

  anna.waitForRoom([&](const rules::Room& room) { return room.id == roomId; });
  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.phone.sight().named("BG").size(), 1U);
  anna.pass();
  ASSERT_TRUE(bo.waitForTurn());
  bo.pass();
  EXPECT_TRUE(anna.waitForTurn());
}

// The match that a notification opens is not one of the lobby's queue, whatever was opened from the lobby
// before.
TEST_F(ComingAndGoing, AfterAMatchANotificationOpenedTheButtonLeadsToAnother) {
  arrange(annasAccount, newPlayer("Cas"), {});
  world().timeline().skip(1min);
  const std::string withDee = arrange(annasAccount, newPlayer("Dee"), {});
  world().timeline().skip(1min);
  roomId = arrange(annasAccount, bosAccount, {});
  anna.enter("Playing with Bo");
  anna.phone.waitFor([&] { return anna.phone.app.isPushTokenSent; });
  anna.phone.suspend();
  anna.phone.app.pendingPush = PendingPush{.kind = services::PushEvent::YourTurn,
                                           .refresh = services::PushRefresh::Turn,
                                           .room = storedRoom(world(), annasAccount, withDee)};
  anna.phone.resume();
  anna.waitForRoom([&](const rules::Room& room) { return room.id == withDee; });
  ASSERT_TRUE(anna.waitForTurn());
  anna.pass();
  anna.waitForNextMatchButton();
  anna.phone.tap("btnGoToNextGame");
  anna.waitForRoom([&](const rules::Room& room) { return room.id != withDee; });
  EXPECT_EQ(anna.room().id, roomId);
  EXPECT_TRUE(anna.waitForTurn());
}

/// What can come while a player has stepped away from the table for a moment.
struct News {
  std::string_view name;
  /// Whether a banner tells it at the table.
  bool isBanner;
  std::function<void(OnlineJourney&, World&, const Account& opponent, const Account& player,
                     const std::string& roomId)>
      send;
};

void PrintTo(const News& news, std::ostream* out) {
  *out << news.name;
}

class ShortAbsence : public ComingAndGoing, public testing::WithParamInterface<News> {};

// Nobody tapped the notification: the player comes back to the table as it was, word half built, and the
// news is told there.
TEST_P(ShortAbsence, LeavesTheMatchOnTheTable) {
  roomId = arrange(annasAccount, bosAccount, {});
  // Long enough for Bo to poke.
  world().timeline().skip(7h);
  anna.enter("btnYourTurn");
  ASSERT_TRUE(anna.waitForTurn());
  anna.phone.waitFor([&] { return anna.phone.app.isPushTokenSent; });
  anna.spell("CAT");
  const std::string row = anna.row(match::Side::Own);
  const int pushes = anna.phone.network().count("/push/poll");

  anna.phone.suspend();
  GetParam().send(*this, world(), bosAccount, annasAccount, roomId);
  anna.phone.waitFor([&] { return anna.phone.network().count("/push/poll") > pushes; });
  // The moment away.
  anna.phone.wait(5s);
  anna.phone.resume();
  if (GetParam().isBanner) anna.phone.waitFor("rect_notification", 3s);
  // Long enough for anything that would take the table away.
  anna.phone.wait(3s);

  EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch);
  EXPECT_EQ(anna.room().id, roomId);
  EXPECT_EQ(anna.row(match::Side::Own), row);
  EXPECT_TRUE(anna.canMove());
}

INSTANTIATE_TEST_SUITE_P(
    , ShortAbsence,
    testing::Values(
        News{"ChatInThisMatch", false,
             [](OnlineJourney&, World& world, const Account& bo, const Account&, const std::string& id) {
               sendChat(world, bo, id);
             }},
        News{"PokeInThisMatch", true,
             [](OnlineJourney&, World& world, const Account& bo, const Account&, const std::string& id) {
               world.run(bo, services::Action::Poke, {{"roomid", id}});
             }},
        News{"Invitation", true,
             [](OnlineJourney&, World& world, const Account&, const Account& anna, const std::string&) {
               inviteToGame(world, world.newAccount("Cas"), anna);
             }},
        News{"MoveInAnotherMatch", true,
             [](OnlineJourney&, World& world, const Account&, const Account& anna, const std::string&) {
               const Account cas = world.newAccount("Cas");
               passTurn(world, cas, runningGame(world, cas, anna));
             }}),
    testing::PrintToStringParamName());

TEST_F(ComingAndGoing, AMoveMadeUnderTheStoreOrDuringAnAbsenceIsThereAfterwards) {
  sitDown();
  bo.phone.tap("bHeaderCoinInGame");
  arriveAt(bo.phone, GameState::Store);
  anna.pass();
  anna.phone.waitFor([&] { return !anna.state().isPlayersTurn() && !anna.table().turns().isSending(); });
  bo.phone.tap("bHeaderBack");
  ASSERT_TRUE(bo.waitForTurn());

  anna.phone.suspend();
  passTurn(world(), bosAccount, roomId);
  world().timeline().skip(2min);
  anna.phone.resume();
  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.requests("getRoomLastmove").size(), 1U);
}

// Tickets last a week. A week asleep with the match open ends the ticket unseen; the next turn meets the
// refusal, signs in again as a resume does, and goes.
TEST_F(ComingAndGoing, AWeekAsleepAtTheTableSignsInAgainAndTheTurnGoes) {
  sitDown();
  const std::string ticket = anna.phone.app.ticket();
  world().timeline().skip(8 * 24h);
  anna.pass();
  anna.waitForRoom([&](const rules::Room& room) { return room.playerToMove == bosAccount.id; });
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_NE(anna.phone.app.ticket(), ticket);
  // The tickets that the test itself holds are as old.
  EXPECT_EQ(storedRoom(world(), anna.phone.account(), roomId).playerToMove, bosAccount.id);
}

// The relay's connection meets the ended ticket too, while the player only watches the table, and would go on
// knocking with it for as long as the table stays open.
TEST_F(ComingAndGoing, AWeekWithTheTableOpenStillHearsTheOpponentsTurn) {
  sitDown();
  world().timeline().skip(std::chrono::days(8) + 1h);
  // Awake again, the relay's connection knocks with the ended ticket for a while.
  bo.phone.wait(10s);
  anna.submit(anna.spell("CAT"));
  ASSERT_TRUE(bo.waitForTurn(30s));
  bo.pass();
  EXPECT_TRUE(anna.waitForTurn(30s));
  EXPECT_EQ(bo.phone.alert(), nullptr);
}

TEST_F(ComingAndGoing, EveryWayOutLeavesTheRelayRoom) {
  sitDown();
  anna.phone.tap("bHeaderBack");
  bo.openChat();
  bo.phone.app.closeCurrentScreen();
  bo.phone.app.signOut(SignOutCause::Asked);
  anna.phone.waitForLobby();
  // Long enough for a second leave, which must not go.
  anna.phone.wait(1s);
  for (Contender* player : {&anna, &bo}) {
    EXPECT_EQ(player->phone.network().count("/relay/leave"), 1);
    EXPECT_FALSE(player->isAtTable() || player->phone.sees("SVChat"));
  }
}

TEST_F(ComingAndGoing, AStartWithoutARoomLeadsBackToTheLobby) {
  arrange(annasAccount, bosAccount, {});
  anna.phone.waitForLobby();
  favouriteOf(anna.phone, "Cas");
  const auto expectLobbyAfter = [&](bool isToldWhy) {
    if (isToldWhy) {
      EXPECT_EQ(anna.phone.waitForAlert().message, anna.phone.t().messages.matchNotLoaded);
      anna.phone.answerAlert();
    }
    anna.phone.waitForLobby();
    EXPECT_FALSE(anna.phone.sees("transScreen") || anna.phone.sees("BG"));
  };
  answer(anna.phone, "getRoom", "null");
  anna.phone.tap("btnYourTurn");
  expectLobbyAfter(true);

  for (const auto& [action, results] : {std::pair{"generateRoomName", "null"}, std::pair{"newGame", "null"},
                                        std::pair{"newGame", R"({"result":false})"}}) {
    openCreateGame(anna.phone);
    anna.phone.tap("btnFavouriteFriend");
    anna.phone.waitForState(GameState::BackgroundSelect);
    answer(anna.phone, action, results);
    anna.phone.tap(tileOf(0));
    expectLobbyAfter(results == std::string_view("null"));
  }
}

}  // namespace
}  // namespace quillori::test
