#include <functional>

#include <fmt/format.h>

#include "app/HeaderBar.hpp"
#include "app/Journal.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "match/board/LetterGrid.hpp"
#include "rules/Coins.hpp"
#include "rules/RoomJson.hpp"
#include "support/Games.hpp"

namespace quillori::test {
namespace {

using match::Side;
using rules::Power;
namespace coins = rules::coins;

using OnlinePowers = MatchJourney;

TEST_F(OnlinePowers, AShieldedWordWithACalledCardIsSeenButCannotBeStolen) {
  sitDown({.own = "C A X X X X X", .opponent = "S I R E N L U"});
  anna.use(Power::Shield);
  anna.waitForTurn();
  anna.use(Power::Call);
  anna.waitForTurn();
  anna.drag(own(1), 0);
  anna.dragCalledCard(0);
  anna.chooseLetter("B");
  anna.save();

  ASSERT_TRUE(bo.waitForTurn());
  // The deck is dealt afresh whenever the room is stored, so the new card can be any letter.
  EXPECT_THAT(bo.row(Side::Opponent), testing::MatchesRegex("CAB [A-Z] X X X X X"));
  EXPECT_TRUE(bo.phone.sees("obj_iconshieldofgod.png"));
  bo.drag(theirs(0), 0);
  EXPECT_FALSE(bo.state().board().isMadeAction());

  anna.use(Power::Eye);
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - coins::priceOf(Power::Shield) -
                                           coins::priceOf(Power::Call) - coins::priceOf(Power::Eye));
  bo.waitForTurn();
  bo.submit(bo.spell("SIREN"));
  anna.waitForRoom([&](const rules::Room& room) { return room.player(bosAccount.id).score > 0; });
}

TEST_F(OnlinePowers, AShieldMarksEachPileOfItsRowAndATouchOnOneHoldsTheTableAWhile) {
  sitDown({.own = "B - R PIN - L U", .opponent = "S I R E N L U"});
  anna.use(Power::Shield);
  anna.waitForTurn();
  anna.pass();

  ASSERT_TRUE(bo.waitForTurn());
  const data::Texts& t = bo.phone.t();
  // Anna's pass has filled her two empty columns.
  const std::string shielded = bo.row(Side::Opponent);
  EXPECT_THAT(shielded, testing::MatchesRegex("B \\S+ R PIN \\S+ L U"));
  EXPECT_EQ(bo.phone.sight().named("obj_iconshieldofgod.png").size(), 7U) << "one on each of Anna's piles";
  bo.drag(theirs(3), 3);
  EXPECT_EQ(bo.row(Side::Opponent), shielded);
  EXPECT_TRUE(bo.phone.sees("anim_touch.png"));
  EXPECT_TRUE(bo.phone.sees(t.TEXT.SHIELDOFGOD.info.text));
  EXPECT_FALSE(bo.canMove());
  // The touch holds the table for this long.
  bo.phone.wait(2500ms);
  EXPECT_FALSE(bo.phone.sees("anim_touch.png"));
  EXPECT_TRUE(bo.canMove());
}

TEST_F(OnlinePowers, ACallWithoutACardOrWithoutTheCoinsChangesNothing) {
  // Uses enough for a third call, which finds two called cards waiting.
  sitDown({}, [&](rules::Room& room) { room.player(annasAccount.id).powerUses[Power::Call] = 3; });
  const data::Texts& t = anna.phone.t();
  for (int call = 0; call < 2; ++call) {
    anna.use(Power::Call);
    anna.waitForTurn();
  }
  const rules::Room before = anna.room();
  // Another phone of the account spent some meanwhile: the refusal, which charges nothing, says what is left.
  const int coinsBefore = anna.phone.app.player.coins - coins::priceOf(Power::Eye);
  world().sql("UPDATE players SET coins = " + std::to_string(coinsBefore));
  anna.use(Power::Call);
  EXPECT_EQ(anna.phone.waitForAlert().message, t.messages.noQuilCard);
  anna.phone.answerAlert();
  EXPECT_EQ(anna.state().board().calledCards().size(), 2U);
  EXPECT_EQ(anna.storedCoins(world()), coinsBefore);
  EXPECT_EQ(anna.phone.app.player.coins, coinsBefore);
  EXPECT_EQ(anna.phone.app.headerBar->coins(), coinsBefore);

  // Another phone spent them: the refusal says what is left.
  world().sql("UPDATE players SET coins = " + std::to_string(coins::priceOf(Power::Shield) - 1));
  anna.use(Power::Shield);
  EXPECT_TRUE(anna.phone.reads(t.TEXT.NOCOIN[0].text));
  EXPECT_EQ(anna.room(), before);
  EXPECT_EQ(anna.phone.app.player.coins, coins::priceOf(Power::Shield) - 1);
  EXPECT_EQ(anna.phone.app.headerBar->coins(), coins::priceOf(Power::Shield) - 1);
}

// Two called cards wait at Anna's table, whose relay has gone deaf, when the match moves on behind it: Bo
// resigns, or another phone of hers plays the turn after spending some coins. A third call is refused for
// what the services hold, not only for the cards that the table shows: the table takes the room as it
// stands and says what became of the match, and the header shows the balance that the refusal carries.
class CallBehindTheTable : public MatchJourney, public testing::WithParamInterface<bool> {};

TEST_P(CallBehindTheTable, IsRefusedAndTheTableTakesTheRoom) {
  const bool isResigned = GetParam();
  sitDown({}, [&](rules::Room& room) { room.player(annasAccount.id).powerUses[Power::Call] = 3; });
  for (int call = 0; call < 2; ++call) {
    anna.use(Power::Call);
    anna.waitForTurn();
  }
  anna.phone.network().dropRequest("/relay/", engine::kForever);
  anna.phone.network().setOffline(true);
  anna.phone.waitFor([&] { return !anna.isListening(); });
  anna.phone.network().setOffline(false);
  const int left = anna.phone.app.player.coins - coins::priceOf(Power::Eye);
  world().sql("UPDATE players SET coins = " + std::to_string(left));
  if (isResigned) {
    resignGame(world(), bosAccount, roomId);
  } else {
    passTurn(world(), annasAccount, roomId);
  }

  anna.use(Power::Call);
  // The table's two waiting cards may be told first; what the services hold follows.
  if (const engine::Alert* alert = anna.phone.alert();
      alert && alert->message == anna.phone.t().messages.noQuilCard)
    anna.phone.answerAlert();
  EXPECT_EQ(anna.phone.app.player.coins, left);
  EXPECT_EQ(anna.phone.app.headerBar->coins(), left);
  if (isResigned) {
    EXPECT_EQ(anna.phone.waitForAlert().message, "Bo" + anna.phone.t().messages.opponentResigned);
    anna.phone.answerAlert();
    anna.phone.waitForLobby();
  } else {
    anna.phone.waitFor([&] { return !anna.state().isPlayersTurn(); }, 30s);
    EXPECT_EQ(anna.state().room().lastMove, stored().lastMove);
  }
  EXPECT_EQ(anna.storedCoins(world()), left) << "the refusal charged nothing";
}

INSTANTIATE_TEST_SUITE_P(, CallBehindTheTable, testing::Bool(), [](const auto& info) {
  return info.param ? "AfterTheOpponentResigned" : "AfterTheTurnWasPlayedOnAnotherPhone";
});

// Another phone of the account spent the coins while this one showed the old balance: each refusal tells
// what the account has left, and the header shows it.
TEST_F(OnlinePowers, ARefusalShowsTheBalanceThatItCarries) {
  roomId = arrange(annasAccount, bosAccount, {},
                   [](rules::Room& room) { room.players[0].turnsTaken = room.players[1].turnsTaken = 0; });
  bo.enter("btnOpponentTurn");
  anna.enter("btnYourTurn");
  anna.phone.waitFor([&] { return anna.phone.canReach("btnOKCharge"); });
  const data::Texts& t = anna.phone.t();
  int left = 24;
  const auto expectRefusal = [&](const std::function<void()>& buy, std::string_view what) {
    world().sql("UPDATE players SET coins = " + std::to_string(left));
    buy();
    EXPECT_TRUE(anna.phone.reads(t.TEXT.NOCOIN[0].text)) << what;
    EXPECT_EQ(anna.phone.app.player.coins, left) << what;
    EXPECT_EQ(anna.phone.app.headerBar->coins(), left) << what;
    anna.press("btnHideNotEnoughCoin");
    --left;
  };
  expectRefusal([&] { anna.press("btnOKCharge"); }, "charge");
  ASSERT_TRUE(anna.waitForTurn());
  for (const Power power : rules::kPowers) {
    expectRefusal([&] { anna.use(power); }, t.TEXT.TEXTPOWERS[static_cast<int>(power)].INFO);
  }
  anna.press("btnCloseInfo");
  anna.press("btnSwap");
  expectRefusal([&] { anna.press("btnSuperSwap"); }, "super swap");
}

// The Eye's answer is lost and the use given up, though the coins were taken; a Shield is bought meanwhile.
// The Eye asked for again is answered with its first figures, which must not take the header back.
TEST_F(OnlinePowers, AReplayedUseLeavesALaterBalanceAlone) {
  sitDown();
  anna.useUnanswered(Power::Eye);
  anna.press("btnCloseInfo");
  anna.use(Power::Shield);
  anna.phone.waitFor([&] { return anna.state().me().isShielded(); });
  const int afterShield = coins::kNewAccount - coins::priceOf(Power::Eye) - coins::priceOf(Power::Shield);
  EXPECT_EQ(anna.storedCoins(world()), afterShield);
  EXPECT_EQ(anna.phone.app.headerBar->coins(), afterShield);
  anna.use(Power::Eye);
  anna.phone.waitFor([&] { return anna.table().letterGrid().isOpen(); }, 30s);
  // Long enough for the replayed figures to reach the header.
  anna.phone.wait(5s);
  EXPECT_EQ(anna.storedCoins(world()), afterShield);
  EXPECT_EQ(anna.phone.app.player.coins, afterShield);
  EXPECT_EQ(anna.phone.app.headerBar->coins(), afterShield);
}

// The server took the coins, and its answer was lost: the use is asked for again under its first key, the
// server answers the repeat as it did the first time, and the header shows what the server holds.
TEST_F(OnlinePowers, AUseWhoseReplyIsLostIsAskedForAgainAndPaidForOnce) {
  sitDown();
  int spent = 0;
  for (const Power power : {Power::Shield, Power::Eye, Power::Call, Power::Word}) {
    const int n = static_cast<int>(power);
    anna.phone.network().forgetRequests();
    anna.phone.network().dropReply("useSpecialPower");
    anna.use(power);
    spent += coins::priceOf(power);
    if (power == Power::Eye) {
      anna.phone.waitFor([&] { return anna.table().letterGrid().isOpen(); }, 30s);
      anna.press("btnQuilClose");
    }
    anna.waitForTurn();
    if (power == Power::Word) {
      anna.phone.waitFor([&] { return !anna.state().board().arrangedPile().empty(); }, 30s);
    }
    const auto sent = anna.requests("useSpecialPower");
    ASSERT_EQ(sent.size(), 2U) << n;
    EXPECT_EQ(sent[0].request.headers.at("Idempotency-Key"), sent[1].request.headers.at("Idempotency-Key"));
    const int held = anna.storedCoins(world());
    EXPECT_EQ(held, coins::kNewAccount - spent) << n;
    EXPECT_EQ(anna.phone.app.headerBar->coins(), held) << n;
    EXPECT_EQ(anna.state().me().powerUses[power], stored().player(annasAccount.id).powerUses[power]) << n;
  }
  EXPECT_TRUE(anna.state().me().isShielded());
  EXPECT_EQ(anna.state().board().calledCards().size(), 1U);
}

// The answer was lost and then the connection went, so the re-sends ran out. Tried again once the
// connection is back, the shield that was paid for is raised, and not refused as already used.
TEST_F(OnlinePowers, AUseLostAsTheConnectionWentIsGivenWhenTriedAgain) {
  sitDown();
  anna.phone.network().dropReply("useSpecialPower");
  anna.use(Power::Shield);
  anna.phone.network().setOffline(true);
  EXPECT_EQ(anna.phone.waitForAlert(60s).message, anna.phone.t().messages.noConnection);
  anna.phone.network().setOffline(false);
  anna.phone.answerAlert();
  anna.press("btnBarPowerUse");
  anna.phone.waitFor([&] { return anna.state().me().isShielded(); });
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - coins::priceOf(Power::Shield));
  EXPECT_EQ(anna.phone.app.headerBar->coins(), anna.storedCoins(world()));
}

// A week asleep at the table, the shield meets the old ticket, and the sign-in that renews it meets no
// connection. Once the connection is back and the alert answered, the shield is raised, paid for once, and
// nothing stays on the screen.
TEST_F(OnlinePowers, AUseWhoseRenewalMeetsNoConnectionIsGivenOnceItIsBack) {
  sitDown();
  Network& network = anna.phone.network();
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.dropRequest("loginWithCustomID", engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  anna.use(Power::Shield);
  EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
  network.mend();
  anna.phone.answerAlert();
  anna.phone.waitFor([&] { return anna.state().me().isShielded(); }, 1min);
  anna.phone.waitForAnswers();
  const auto sent = anna.requests("useSpecialPower");
  ASSERT_FALSE(sent.empty());
  for (const auto& each : sent) {
    EXPECT_EQ(each.request.headers.at("Idempotency-Key"), sent[0].request.headers.at("Idempotency-Key"));
  }
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - coins::priceOf(Power::Shield));
  EXPECT_EQ(anna.phone.app.headerBar->coins(), anna.storedCoins(world()));
  EXPECT_EQ(anna.phone.alert(), nullptr) << anna.phone.alert()->message;
}

// A power that is paid for is given: the back key waits until it has worked.
TEST_F(OnlinePowers, TheBackKeyWaitsWhileAPowerIsUnderWay) {
  sitDown();
  anna.phone.network().holdReply("useSpecialPower");
  anna.use(Power::Eye);
  anna.phone.key(engine::Key::Back);
  // A while in which the key must not have left the table.
  anna.phone.wait(1s);
  anna.phone.network().release();
  anna.phone.waitFor([&] { return anna.isAtTable() && anna.table().letterGrid().isOpen(); });
  anna.press("btnQuilClose");

  // The board is free again while the Word of God is sought.
  anna.use(Power::Word);
  // A while in which the board must stay free.
  anna.phone.wait(1s);
  ASSERT_TRUE(anna.table().gates.boardTouches.isOpen());
  anna.phone.key(engine::Key::Back);
  anna.phone.waitFor([&] { return anna.isAtTable() && !anna.state().board().arrangedPile().empty(); });
  EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch);
  EXPECT_EQ(anna.storedCoins(world()),
            coins::kNewAccount - coins::priceOf(Power::Eye) - coins::priceOf(Power::Word));

  // The word was paid for, so leaving asks first.
  anna.phone.key(engine::Key::Back);
  EXPECT_EQ(anna.phone.waitForAlert().message, anna.phone.t().messages.leaveLosesPurchase);
  anna.phone.answerAlert(0);
  anna.phone.waitForLobby();
}

// A server that answers nothing, or refuses, while the connection holds: the alert can be left, the table and
// the back key work again, and the next try is paid for once, also when the coins were taken unanswered.
class OnlinePowerGivenUp : public OnlinePowers, public testing::WithParamInterface<bool> {};

TEST_P(OnlinePowerGivenUp, CanBeTriedAgainAndIsPaidForOnce) {
  const bool isRefused = GetParam();
  sitDown();
  if (isRefused) {
    anna.phone.network().answer("useSpecialPower",
                                {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
      "request": "x", "error": "InvalidParams", "errorCode": 1000})"},
                                engine::kForever);
  } else {
    anna.phone.network().dropReply("useSpecialPower");
    anna.phone.network().dropRequest("useSpecialPower", engine::kForever);
  }
  anna.use(Power::Shield);
  const engine::Alert alert = anna.phone.waitForAlert(60s);
  EXPECT_THAT(alert.message, testing::StartsWith(isRefused ? "121 - " : "122 - "));
  ASSERT_EQ(alert.buttons.size(), 2U);
  anna.phone.answerAlert(1);
  anna.phone.waitFor([&] { return anna.table().gates.boardTouches.isOpen(); });
  EXPECT_TRUE(anna.table().gates.boardTouches.isOpen());
  EXPECT_FALSE(anna.state().me().isShielded());

  anna.phone.network().mend();
  anna.press("btnBarPowerUse");
  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_TRUE(anna.state().me().isShielded());
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - coins::priceOf(Power::Shield));
  EXPECT_EQ(anna.phone.app.headerBar->coins(), anna.storedCoins(world()));

  anna.phone.key(engine::Key::Back);
  anna.phone.waitForLobby();
}

INSTANTIATE_TEST_SUITE_P(, OnlinePowerGivenUp, testing::Bool(),
                         [](const auto& info) { return info.param ? "Refused" : "NeverAnswered"; });

// A use given up unanswered is owed in its room: the next use of that power there, after the table has
// closed or the game has started again, is the same use, given and paid for once.
class OnlinePowerOwed : public OnlinePowers, public testing::WithParamInterface<std::tuple<Power, bool>> {};

TEST_P(OnlinePowerOwed, IsGivenOnceWhenUsedAgainInTheRoom) {
  const auto [power, isRestarted] = GetParam();
  sitDown();
  anna.useUnanswered(power);
  if (isRestarted) {
    restart(anna.phone);
    anna.phone.waitForLobby();
  } else {
    // The first closes the power's panel, which the alert left open.
    anna.phone.key(engine::Key::Back);
    anna.waitUntilPowerPanelClosed();
    anna.phone.key(engine::Key::Back);
    anna.phone.waitForLobby();
  }
  anna.enter("btnYourTurn");
  ASSERT_TRUE(anna.waitForTurn());
  anna.use(power);
  if (power == Power::Eye) {
    anna.phone.waitFor([&] { return anna.table().letterGrid().isOpen(); });
  } else {
    anna.phone.waitFor([&] { return !anna.state().board().arrangedPile().empty(); });
  }
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - coins::priceOf(power));
  anna.phone.waitFor([&] { return anna.phone.app.headerBar->coins() == anna.storedCoins(world()); });
  EXPECT_THAT(anna.phone.app.player.journal, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, OnlinePowerOwed,
                         testing::Combine(testing::Values(Power::Eye, Power::Word), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Power::Eye ? "Eye" : "Word") +
                                  (std::get<1>(info.param) ? "AfterARestart" : "AfterALeave");
                         });

// The use given up unanswered waits in the journal until the player opens that power in that room again,
// however many powers her other phone uses elsewhere meanwhile: more than the answers of any other debt that
// the services keep.
TEST_F(OnlinePowers, AUseOwedInItsRoomOutlastsAnyNumberOfUsesElsewhere) {
  sitDown();
  anna.useUnanswered(Power::Eye);

  const std::string elsewhere = arrange(annasAccount, newPlayer("Cy"), {.isPlayersTurn = false});
  world().sql(fmt::format("UPDATE players SET coins = 5000 WHERE id = '{}'", annasAccount.id));
  for (int use = 0; use < 65; ++use) {
    world().runAsPhone(annasAccount, services::Action::UseSpecialPower, {{"idx", 1}, {"roomid", elsewhere}});
    // Each in a turn of its own: a use in a room that has not moved since is the same use.
    rules::Room room = storedRoom(world(), annasAccount, elsewhere);
    room.lastMove.time += std::chrono::seconds(1);
    world().sql(
        fmt::format("UPDATE rooms SET record = '{}' WHERE id = '{}'", rules::roomToText(room), elsewhere));
  }
  const int held = anna.storedCoins(world());
  ASSERT_EQ(held, 5000 - 65 * coins::priceOf(Power::Eye));

  // A day later the panel is still open.
  anna.phone.wait(24h);
  anna.press("btnBarPowerUse");
  anna.phone.waitFor([&] { return anna.table().letterGrid().isOpen(); });
  EXPECT_EQ(anna.storedCoins(world()), held);
  anna.phone.waitFor([&] { return anna.phone.app.headerBar->coins() == held; });
  EXPECT_THAT(anna.phone.app.player.journal, testing::IsEmpty());
}

// A use owed for longer than the month for which the device keeps its other debts is still the same use
// when the player comes back to the room, after the game has started again or with it open and asleep at
// the table.
class UseOwedForMoreThanAMonth : public OnlinePowers, public testing::WithParamInterface<bool> {};

TEST_P(UseOwedForMoreThanAMonth, IsStillGivenOnce) {
  const bool isRestarted = GetParam();
  sitDown();
  anna.useUnanswered(Power::Eye);
  if (isRestarted) {
    world().timeline().skip(std::chrono::days(40));
    restart(anna.phone);
    anna.phone.waitForLobby();
    anna.enter("btnYourTurn");
  } else {
    anna.phone.leaveFor(std::chrono::days(40));
    // The journal's rounds after the wake, which must keep it.
    anna.phone.wait(3min);
    anna.phone.waitForAnswers();
  }
  ASSERT_TRUE(anna.waitForTurn());
  anna.use(Power::Eye);
  anna.phone.waitFor([&] { return anna.table().letterGrid().isOpen(); });
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - coins::priceOf(Power::Eye));
  EXPECT_THAT(anna.phone.app.player.journal, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, UseOwedForMoreThanAMonth, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterARestart" : "WithTheGameOpen"; });

// A use owed in a room that has ended since, while no table of this phone showed it, can never be asked for
// again: the lobby's load lets it go, so that it takes no room in the journal.
TEST_F(OnlinePowers, AUseOwedInARoomThatHasEndedIsForgottenAtTheLobby) {
  sitDown();
  anna.useUnanswered(Power::Shield);
  anna.phone.key(engine::Key::Back);
  anna.waitUntilPowerPanelClosed();
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForLobby();
  ASSERT_THAT(anna.phone.app.journal->debts(), testing::SizeIs(1));

  world().run(bosAccount, services::Action::ResignGame, {{"room", {{"id", roomId}}}});
  restart(anna.phone);
  anna.phone.waitForLobby();
  anna.phone.waitFor([&] { return anna.phone.app.journal->debts().empty(); });
}

// The server stamps the room anew for a power, and the buyer's table takes that stamp: for the buyer it is
// the same room, so neither a pull nor a return after a while lays it out again under a half-built word.
TEST_F(OnlinePowers, TheBuyersOwnPowerLeavesTheRoomAsItIsOnAPullAndAResume) {
  sitDown({.own = "C A T S D O G", .opponent = "S I R E N L U"});
  for (const Power power : {Power::Shield, Power::Eye, Power::Call}) {
    const int n = static_cast<int>(power);
    anna.use(power);
    if (power == Power::Eye) {
      anna.phone.waitFor([&] { return anna.table().letterGrid().isOpen(); });
      anna.press("btnQuilClose");
    }
    ASSERT_TRUE(anna.waitForTurn());
    EXPECT_EQ(anna.room().lastMove, stored().lastMove) << n;
    anna.drag(own(1), 0);
    const std::string row = anna.row(Side::Own);
    ASSERT_THAT(row, testing::StartsWith("CA -")) << n;
    const auto fetches = anna.requests("getRoom").size();
    anna.refresh();
    EXPECT_EQ(anna.row(Side::Own), row) << n;
    anna.phone.leaveFor(2min);
    // Long enough for a look after the return to lay the room out again.
    anna.phone.wait(3s);
    ASSERT_TRUE(anna.waitForTurn());
    EXPECT_EQ(anna.row(Side::Own), row) << n;
    EXPECT_EQ(anna.requests("getRoom").size(), fetches) << n;
    anna.press("btnUndo");
  }
}

TEST_F(OnlinePowers, ARefreshLeavesTheWordOfGodOnTheBoard) {
  sitDown();
  anna.use(Power::Word);
  anna.waitForTurn();
  const rules::Pile word = anna.state().board().arrangedPile();
  ASSERT_FALSE(word.empty());
  anna.phone.leaveFor(2min);
  // Long enough for a look after the return to lay the room out again.
  anna.phone.wait(3s);
  anna.waitForTurn();
  ASSERT_EQ(anna.state().board().arrangedPile(), word);
  anna.submit(*anna.state().board().arrangedIndex());
  bo.phone.waitFor(rules::wordOf(word));
}

// While the Word of God's word lies on the board, a pull shows nothing of the room, even one that has gone on
// without this table. The word's turn is sent, is not played, and brings the table up to date.
TEST_F(OnlinePowers, TheWordOfGodHoldsTheBoardAgainstAPullUntilItsTurnIsSent) {
  sitDown();
  anna.use(Power::Word);
  anna.waitForTurn();
  const rules::Pile word = anna.state().board().arrangedPile();
  ASSERT_FALSE(word.empty());
  passTurn(world(), annasAccount, roomId);
  const auto fetches = anna.requests("getRoom").size();
  anna.refresh();
  ASSERT_GT(anna.requests("getRoom").size(), fetches);
  EXPECT_EQ(anna.state().board().arrangedPile(), word);
  EXPECT_TRUE(anna.state().isPlayersTurn());

  anna.submit(*anna.state().board().arrangedIndex());
  anna.waitForRoom([&](const rules::Room& room) { return room.playerToMove == bosAccount.id; });
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  EXPECT_EQ(stored().player(annasAccount.id).score, 0);
  ASSERT_TRUE(bo.waitForTurn());
}

TEST_F(OnlinePowers, AChargedCardCountsOnTheOtherTableToo) {
  roomId = arrange(annasAccount, bosAccount, {.own = "A - - - - - -", .opponent = "C T V V V V V"},
                   [](rules::Room& room) { room.players[0].turnsTaken = room.players[1].turnsTaken = 0; });
  bo.enter("btnOpponentTurn");
  anna.enter("btnYourTurn");
  anna.phone.waitFor("btnOKCharge");
  anna.press("btnOKCharge");
  anna.waitForTurn();
  anna.submit(anna.spell("AT"));
  bo.waitForRoom([&](const rules::Room& room) { return room.playerToMove == bosAccount.id; });
  // Bo moves second: he is offered the charge once Anna's move has been told of.
  bo.phone.waitUntilGone("bar_infoword.png", 5s);
  bo.phone.waitFor("btnOKCharge");
  bo.press("btnNOCharge");
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_EQ(bo.state().opponent().score, 2 * (rules::kChargedPoints + 1));
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - coins::kSuperCharge);
}

// Anna charges her card in the online match; before she sends, her second phone plays a turn against the
// computer with a charge of its own, which it pays for and spends there.
TEST_F(OnlinePowers, AnotherPhonesMatchNeitherTakesNorSpendsTheChargeOfAnOpenMatch) {
  const RoomSketch sketch{.own = "A - - - - - -", .opponent = "C T V V V V V"};
  roomId = arrange(annasAccount, bosAccount, sketch,
                   [](rules::Room& room) { room.players[0].turnsTaken = room.players[1].turnsTaken = 0; });
  bo.enter("btnOpponentTurn");
  anna.enter("btnYourTurn");
  anna.phone.waitFor("btnOKCharge");
  anna.press("btnOKCharge");
  anna.waitForTurn();

  Phone& secondPhone = phoneOf(annasAccount);
  secondPhone.waitForLobby();
  PowerPlayer second(secondPhone);
  second.startFirstTurn(sketch);
  second.press("btnOKCharge");
  secondPhone.waitFor("superChargeGlow");
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - 2 * coins::kSuperCharge);
  second.submit(second.spell("AT"));
  secondPhone.waitFor([&] { return second.state().me().score > 0; });
  EXPECT_EQ(second.state().me().score, 2 * (rules::kChargedPoints + 1));

  anna.submit(anna.spell("AT"));
  bo.waitForRoom([&](const rules::Room& room) { return room.playerToMove == bosAccount.id; });
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(stored().player(annasAccount.id).score, 2 * (rules::kChargedPoints + 1));
  EXPECT_EQ(anna.storedCoins(world()), coins::kNewAccount - 2 * coins::kSuperCharge);
}

TEST_F(OnlinePowers, ASuperSwapIsAnnouncedWhileTheTurnStaysAndASwapHandsItOver) {
  sitDown({.own = "Q Z X V V V V"});
  const auto& words = bo.phone.t().TEXT.LASTACTION;
  anna.swap(0, true);
  bo.phone.waitFor(words.superSwapped);
  EXPECT_EQ(bo.row(Side::Opponent), "E Z X V V V V");
  EXPECT_FALSE(bo.state().isPlayersTurn());

  ASSERT_TRUE(anna.waitForTurn());
  anna.swap(1, false);
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_THAT(bo.row(Side::Opponent), testing::MatchesRegex("E [A-Z] X V V V V"));
}

}  // namespace
}  // namespace quillori::test
