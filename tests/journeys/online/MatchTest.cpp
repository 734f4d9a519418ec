/*
 * Plays online matches between Anna and Bo against a shared test server and checks that their
 * tables, the stored room and their accounts agree. The tests drive the phones as players would,
 * by taps, words, passes and pulls, then compare what the screens show with what the server holds.
 * A step on one phone reaches the other only after a while, so the tests wait for a visible sign
 * or a change of state before the next step depends on it. The last groups put one account on two
 * phones, or have Bo decline an invitation while Anna sits at its table.
 */
#include "app/HeaderBar.hpp"
#include "data/Achievements.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "match/panels/Ending.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using match::Side;
using testing::HasSubstr;

// Achievement numbers start at 1 and the marks at index 0, so number 1 reads the first mark. A
// number outside the list throws from at() instead of reading a neighbour's mark.
bool hasAchievement(const Phone& phone, int number) {
  return phone.app.player.achievementMarks.at(number - 1) != 0;
}

// Runs one match through the screens alone, from the friend search to a rematch, instead of
// arranging a room on the server. The moves come from playLegalTurn, so the final scores are not
// fixed here and the expectations are derived from the stored result.
TEST_F(MatchJourney, FromTheInvitationThroughAWholeMatchToTheRematch) {
  openCreateGame(anna.phone);
  searchFor(anna.phone, "b");
  anna.phone.tap("Bo");
  pickBackground(anna, 1);
  // Kept so that the rematch can be told from this match by its id further down.
  roomId = anna.room().id;
  EXPECT_EQ(anna.state().me().background, 1);
  ASSERT_TRUE(anna.waitForTurn());
  // Anna has sat down but not moved, and Bo has no invitation to accept yet. It is looked for only
  // after her first turn.
  EXPECT_FALSE(bo.phone.sees("btnAccept"));
  anna.playLegalTurn();

  bo.phone.waitFor("rect_notification");
  accept(bo);
  // From here on, only the nudges can keep the tables together.
  world().sql("UPDATE players SET push_enabled = 0");

  // Bo starts, as Anna has had her first turn. The loop ends when the next mover is given no turn,
  // which is right only if the match is over, hence the check of the stored room after it.
  for (Contender* mover = &bo; mover->waitForTurn(); mover = mover == &bo ? &anna : &bo) {
    // The count is read before the move, and the wait below needs it to grow. Otherwise the loop
    // could go on to the other player while this table still shows the turn as unplayed.
    const int played = mover->state().me().turnsTaken;
    mover->playLegalTurn();
    mover->phone.waitFor([&] { return mover->state().me().turnsTaken > played; });
  }
  const rules::Room result = stored();
  ASSERT_TRUE(result.completed);
  for (Contender* player : {&anna, &bo}) {
    player->collectReward();
    const std::string& id = player->phone.app.playerId();
    // The reward depends on the result, so it is worked out for each player from the stored room.
    // The header and the server must both come to this sum, which also shows that it was paid
    // once.
    const int balance = rules::coins::kNewAccount + rewardOf(result, id);
    EXPECT_EQ(player->state().me().score, result.player(id).score);
    EXPECT_EQ(player->phone.app.headerBar->coins(), balance);
    EXPECT_EQ(player->storedCoins(world()), balance);
    // A table that looks for news itself asks for the last move, as a pull does. No such request
    // means that the nudges alone carried the whole match.
    EXPECT_TRUE(player->requests("getRoomLastmove").empty());
  }

  bo.phone.tap("btnEndAddFvrtFriend");
  bo.phone.waitFor("@btnEndAddFvrtFriend");
  EXPECT_EQ(world().run(bosAccount, services::Action::GetFavourites).results().list().size(), 1U);
  bo.phone.tap("btnEndRematch");
  pickBackground(bo, 0);
  EXPECT_NE(bo.room().id, roomId);
  ASSERT_TRUE(bo.waitForTurn());
  bo.pass();
  bo.waitForRoom([&](const rules::Room& room) { return room.playerToMove == annasAccount.id; });

  // The rematch has a relay room of its own.
  anna.phone.tap("btnEndMainMenu");
  accept(anna);
  ASSERT_TRUE(anna.waitForTurn());
  anna.pass();
  EXPECT_TRUE(bo.waitForTurn());
}

// Anna's wild card stands for the C of SCAT, which takes Bo's CAT. Both tables show the banner,
// but only the thief's account counts the steal.
TEST_F(MatchJourney, AStealIsSeenFromBothSidesAndCountedOnce) {
  sitDown({.own = "S ? T A D O G", .opponent = "CAT I R E N L U"});
  anna.submit(anna.spell("SCAT"));
  bo.phone.waitFor("vakuSteal");
  anna.phone.waitFor("vakuSteal");
  // The name is matched as it is sent, with its colons percent-encoded as %3A.
  EXPECT_GT(anna.phone.network().count("gameplay%3AcardsListener%3Abegan"), 0) << "a lift is reported";
  EXPECT_EQ(bo.state().opponent().score, anna.state().me().score);
  EXPECT_GT(anna.state().me().score, 0);

  // Anna's banner is still up when Bo answers.
  ASSERT_TRUE(bo.waitForTurn());
  bo.pass();
  anna.phone.waitUntilGone("vakuSteal");
  ASSERT_TRUE(anna.waitForTurn());
  // Each table shows its own player's cards as Own, so the same board has to match crosswise.
  EXPECT_EQ(anna.row(Side::Own), bo.row(Side::Opponent));
  EXPECT_EQ(anna.row(Side::Opponent), bo.row(Side::Own));
  EXPECT_EQ(anna.phone.app.player.steals, 1);
  EXPECT_EQ(bo.phone.app.player.steals, 0);
  EXPECT_EQ(anna.phone.app.player.lastWordLength, 4);
  // SCAT is the only word she has scored with, so its value is her whole score.
  EXPECT_EQ(anna.phone.app.player.lastWordValue, anna.state().me().score);
}

// Saving ends Anna's turn but keeps the word on the board, with the wild card as its O. The count
// of wild cards stays at 0 after the save and goes to 1 only with the submit.
TEST_F(MatchJourney, ASavedWordReachesTheOtherTableAndItsWildCardCountsWhenSubmitted) {
  sitDown({.own = "C ? T X X X X", .opponent = "B I R E N L U"});
  const int column = anna.spell("COT");
  anna.save();
  bo.phone.waitFor("COT");
  EXPECT_THAT(anna.requests("endTurn").at(0).request.body, HasSubstr(R"("arrangedIndex":{"a":2,"b":1})"));
  EXPECT_EQ(anna.phone.app.player.wildCardsUsed, 0);

  ASSERT_TRUE(bo.waitForTurn());
  bo.pass();
  ASSERT_TRUE(anna.waitForTurn());
  // The column from before the save is used again: the word is still there after Bo's turn and
  // need not be spelled anew.
  anna.submit(column);
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_EQ(anna.phone.app.player.wildCardsUsed, 1);
}

// Progress short of a tier is the account's too: a new phone of it, as after a reinstall, has the wild card.
TEST_F(MatchJourney, ProgressShortOfATierReachesANewPhoneOfTheAccount) {
  sitDown({.own = "C ? T X X X X", .opponent = "B I R E N L U"});
  anna.submit(anna.spell("COT"));
  ASSERT_TRUE(bo.waitForTurn());
  ASSERT_EQ(anna.phone.app.player.wildCardsUsed, 1);
  // The header's buttons are shut for a while after a move, so the way back is tapped only once
  // their gate is open.
  anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForLobby();

  Phone& second = phoneOf(annasAccount, {.seed = 2});
  second.waitForLobby();
  EXPECT_EQ(second.app.player.wildCardsUsed, 1);
}

TEST_F(MatchJourney, WhoeverFinishesFirstWaitsAndIsPaidThoughAwayAtTheEnd) {
  sitDown({.own = "CAT X - - - - -", .opponent = "B I - - - - -", .deck = ""});
  anna.finish();
  anna.phone.waitFor("obj_vakuwaiting.png");
  anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForLobby();

  ASSERT_TRUE(bo.waitForTurn());
  bo.finish();
  bo.collectReward();
  EXPECT_EQ(bo.phone.app.player.coins, rules::coins::kNewAccount + rules::coins::kOnlineLoss);

  restart(anna.phone);
  anna.phone.waitForLobby();
  // The lobby may list the match under either button, so the one on show is taken.
  anna.phone.tap(anna.phone.sees("btnYourTurn") ? "btnYourTurn" : "btnOpponentTurn");
  anna.collectReward();
  EXPECT_EQ(anna.phone.app.headerBar->coins(), rules::coins::kNewAccount + rules::coins::kOnlineWin);
  EXPECT_EQ(anna.storedCoins(world()), anna.phone.app.player.coins);
  // Anna wins by fewer than 10, and her achievement comes although she was away when Bo's finish
  // ended the match.
  EXPECT_TRUE(hasAchievement(anna.phone, data::achievements::kNarrowWin));
  EXPECT_FALSE(hasAchievement(bo.phone, data::achievements::kNarrowWin));
}

TEST_F(MatchJourney, TheWaitingBarStaysUntilATouchAndBoMayStillEndTheMatch) {
  sitDown({.own = "CAT X - - - - -", .opponent = "B I - - - - -", .deck = ""});
  anna.finish();
  anna.phone.waitFor("obj_vakuwaiting.png");
  // The bar stays without a touch, however long.
  anna.phone.wait(20s);
  EXPECT_TRUE(anna.phone.sees("obj_vakuwaiting.png"));
  EXPECT_TRUE(anna.table().gates.headerButtons.isOpen());
  // A touch takes down the bar and the sleeper on it together. The result must still come
  // afterwards, without the bar to replace.
  anna.phone.tap("bar_infoword.png");
  anna.phone.waitUntilGone("bar_infoword.png");
  EXPECT_FALSE(anna.phone.sees("obj_vakuwaiting.png"));

  ASSERT_TRUE(bo.waitForTurn());
  bo.finish();
  anna.collectReward();
}

TEST_F(MatchJourney, TheWaitForTheOpponentEndsInTheResult) {
  // With equal hands, no deck and no word played, the match ends in a draw.
  sitDown({.own = "X - - - - - -", .opponent = "X - - - - - -", .deck = ""});
  anna.finish();
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_TRUE(anna.phone.sees("obj_vakuwaiting.png"));
  // Vaku sleeps on the bar, raised by three quarters of himself.
  const engine::Box vaku = anna.phone.find("obj_vakuwaiting.png").bounds();
  const engine::Box bar = anna.phone.find("bar_infoword.png").bounds();
  // The y axis runs downwards, so a positive difference puts Vaku above the bar: if he is 100
  // high, his centre is 76 above the bar's, give or take half a unit.
  EXPECT_NEAR(bar.centre().y - vaku.centre().y, 0.76F * vaku.height(), 0.5F);
  EXPECT_NEAR(bar.centre().x, vaku.centre().x, 0.5F);
  bo.finish();
  anna.collectReward();
  EXPECT_FALSE(anna.phone.sees("obj_vakuwaiting.png"));
  EXPECT_TRUE(hasAchievement(anna.phone, data::achievements::kDrawMatch));

  // Fills Anna's account up to its own limit of running games, so that the rematch would be one
  // too many.
  for (int game = 0; game < anna.phone.app.entitlements.matchLimit; ++game) {
    startGame(world(), annasAccount, bosAccount);
  }
  anna.phone.tap("btnEndRematch");
  anna.phone.waitForAnswers();
  anna.phone.waitFor("btnPurchasePremiumStore");
  EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch) << "the game limit stands in the way";
  EXPECT_TRUE(anna.phone.canReach("btnPurchasePremiumStore"));
  EXPECT_FALSE(anna.phone.engine().activityIndicator());

  // The back key closes the offer before it lets the table go, so that the offer never stays over the lobby.
  anna.phone.waitUntilStill("btnPurchasePremiumStore");
  anna.phone.key(engine::Key::Back);
  // Long enough for the offer to close, and for the table to go, which it may not.
  anna.phone.wait(1s);
  EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch);
  EXPECT_FALSE(anna.phone.sees("btnPurchasePremiumStore"));
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForLobby();
  EXPECT_FALSE(anna.phone.sees("btnPurchasePremiumStore"));
}

class Resigning : public MatchJourney, public testing::WithParamInterface<bool> {};

// The parameter says whether the one who resigns is in turn: true has Anna resign, who moves
// first, and false has Bo resign while he waits.
TEST_P(Resigning, IsSeenAtOnceOnTheOtherTable) {
  sitDown();
  Contender& quitter = GetParam() ? anna : bo;
  Contender& other = GetParam() ? bo : anna;
  quitter.phone.tap("btnResign");
  quitter.phone.answerAlert(0);
  EXPECT_EQ(other.phone.waitForAlert().message,
            quitter.phone.account().name + other.phone.t().messages.opponentResigned);
  other.phone.answerAlert();
  for (Contender* player : {&quitter, &other}) {
    player->phone.waitForLobby();
    EXPECT_TRUE(player->phone.sees("btnComplete"));
    // A resigned match pays neither side, so both still have a new account's coins.
    EXPECT_EQ(player->storedCoins(world()), rules::coins::kNewAccount);
  }
}

INSTANTIATE_TEST_SUITE_P(InTurnOrNot, Resigning, testing::Bool());

/// Anna on two phones, the second of which has not heard what the first did.
class TwoPhones : public OnlineJourney {
 protected:
  const Account annasAccount = newPlayer("Anna");
  const Account bosAccount = newPlayer("Bo");
};

class ResigningOnTwoPhones : public TwoPhones, public testing::WithParamInterface<bool> {};

TEST_P(ResigningOnTwoPhones, IsToldOnTheOtherAsThePlayersOwnDoing) {
  const bool isInTurn = GetParam();
  // The account named first is the one in turn, so swapping the two puts Anna in turn or out of
  // it.
  isInTurn ? runningGame(world(), annasAccount, bosAccount) : runningGame(world(), bosAccount, annasAccount);
  Contender first = launch(annasAccount);
  Contender second = launch(annasAccount);
  first.phone.waitForLiveLobby();
  first.phone.tap(isInTurn ? "btnYouResign" : "btnOppntResign");
  first.phone.answerAlert(0);
  first.phone.waitFor("btnComplete");

  // The second phone's lobby still lists the match as running. It learns of the end on opening it,
  // and must say that Anna resigned, not that her opponent did.
  second.phone.tap(isInTurn ? "btnYourTurn" : "btnOpponentTurn");
  EXPECT_EQ(second.phone.waitForAlert().message, second.phone.t().TEXT.YOURESIGNED);
  second.phone.answerAlert();
  second.phone.waitForLobby();
}

INSTANTIATE_TEST_SUITE_P(InTurnOrNot, ResigningOnTwoPhones, testing::Bool());

TEST_F(TwoPhones, AnInvitationDeclinedOnOneIsToldOnTheOtherAsThePlayersOwnDoing) {
  inviteToGame(world(), bosAccount, annasAccount);
  Contender first = launch(annasAccount);
  Contender second = launch(annasAccount);
  first.phone.tap("btnReject");
  first.phone.waitFor("btnComplete");

  second.phone.tap("btnAccept");
  second.phone.waitForState(GameState::BackgroundSelect);
  // The stale invitation can still be accepted and leads to the choice of a background. Only once
  // one is chosen does the alert tell of the decline.
  second.phone.tap(tileOf(0));
  EXPECT_EQ(second.phone.waitForAlert().message, second.phone.t().TEXT.YOUDECLINED);
  second.phone.answerAlert();
  second.phone.waitForLobby();
}

TEST_F(MatchJourney, ADeclinedInvitationIsFoundByPullingTheTable) {
  inviteToGame(world(), annasAccount, bosAccount);
  anna.refusePushes();
  anna.enter("btnOpponentTurn");
  anna.refresh();
  // Counted after a first pull, so that fetches made while the table opened are left out. The
  // second pull may ask for the last move, one request per pull and so two in all, but must not
  // fetch the unchanged room again.
  const auto fetches = anna.requests("getRoom").size();
  anna.refresh();
  EXPECT_EQ(anna.requests("getRoomLastmove").size(), 2U);
  EXPECT_EQ(anna.requests("getRoom").size(), fetches) << "nothing has changed";

  bo.phone.tap("btnReject");
  bo.phone.waitFor("btnComplete");
  anna.pullDown();
  EXPECT_EQ(anna.phone.waitForAlert().message, "Bo" + anna.phone.t().messages.opponentDeclined);
  anna.phone.answerAlert();
  anna.phone.waitForLobby();
}

// Here Anna neither gets a push nor pulls the table, and the decline must still reach her within 5
// seconds.
TEST_F(MatchJourney, ADeclinedInvitationIsToldAtTheTableWithoutPushes) {
  inviteToGame(world(), annasAccount, bosAccount);
  anna.refusePushes();
  anna.enter("btnOpponentTurn");
  bo.phone.waitForLobby();
  bo.phone.tap("btnReject");
  EXPECT_EQ(anna.phone.waitForAlert(5s).message, "Bo" + anna.phone.t().messages.opponentDeclined);
}

}  // namespace
}  // namespace quillori::test
