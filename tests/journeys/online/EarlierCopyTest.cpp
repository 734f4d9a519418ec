#include <fmt/format.h>

#include "journeys/online/OnlineJourney.hpp"
#include "match/flow/TurnFlow.hpp"
#include "rules/Power.hpp"

namespace quillori::test {
namespace {

/// The server's data can come back from a copy taken a while ago, as after a restore: the tables that saw
/// later moves then hold a newer room than the server, and have to take the server's.
class EarlierCopy : public MatchJourney {
 protected:
  /// Anna's pass is lost with the restore: both tables saw it, and the server waits on Anna again.
  void loseAnnasPass() {
    world().keepCopy();
    anna.pass();
    ASSERT_TRUE(bo.waitForTurn());
    world().restoreCopy();
    ASSERT_TRUE(stored().playerToMove == annasAccount.id);
  }
};

/// The table's own unseen look for news, and what it may take.
using TableLook = MatchJourney;
/// A table that has not heard that the match moved on.
using StaleTable = MatchJourney;

/// The player's table hears nothing more from the relay, which would tell it of what follows.
void cutRelay(Contender& player) {
  Network& network = player.phone.network();
  network.dropRequest("/relay/", engine::kForever);
  network.setOffline(true);
  player.phone.waitFor([&] { return !player.isListening(); });
  network.setOffline(false);
}

// A turn refused as out of turn brings the server's room and says so, once. The refusal is what the server
// answers each time, so a re-send after its lost reply is told the same.
class RefusedTurn : public EarlierCopy, public testing::WithParamInterface<bool> {};

TEST_P(RefusedTurn, BringsTheServersRoomAndSaysSoOnce) {
  const bool isReplyLost = GetParam();
  sitDown();
  loseAnnasPass();
  if (isReplyLost) bo.phone.network().dropReply("endTurn");
  bo.pass();
  EXPECT_EQ(bo.phone.waitForAlert(60s).message, bo.phone.t().messages.matchChanged);
  EXPECT_EQ(bo.requests("endTurn").size(), isReplyLost ? 2U : 1U) << "a refusal is not sent again";
  bo.phone.answerAlert();
  bo.phone.waitForAnswers();
  // Long enough for a further send, and a second telling of the refusal, which must not come.
  bo.phone.wait(2s);
  EXPECT_EQ(bo.room().lastMove, stored().lastMove);
  EXPECT_FALSE(bo.state().isPlayersTurn());
  EXPECT_EQ(bo.phone.alert(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, RefusedTurn, testing::Bool(),
                         [](const auto& info) { return info.param ? "ItsReplyLost" : "Answered"; });

// Anna plays the turn that the server gives back to her while Bo's refused pass is still on its way: Bo's
// table hears of her move before the refusal, which is older, and ends on the newest room all the same.
TEST_F(EarlierCopy, TheOpponentsMoveThatCrossesARefusalIsKept) {
  sitDown();
  loseAnnasPass();
  bo.phone.network().holdReply("endTurn");
  bo.pass();
  bo.phone.waitFor([&] { return bo.phone.network().heldCount() == 1; });
  anna.pullDown();
  ASSERT_TRUE(anna.waitForTurn(20s));
  const auto fetches = bo.requests("getRoom").size();
  anna.pass();
  anna.phone.waitFor([&] { return !anna.state().isPlayersTurn() && !anna.table().turns().isSending(); });
  // Bo's table fetches the room that her pass made.
  bo.phone.waitForRequests(R"("getRoom")", static_cast<int>(fetches) + 1);
  bo.phone.waitForAnswers();
  bo.phone.network().release();
  EXPECT_EQ(bo.phone.waitForAlert(60s).message, bo.phone.t().messages.matchChanged);
  bo.phone.answerAlert();
  EXPECT_TRUE(bo.waitForTurn());
  // Long enough for a second telling of the change to show.
  bo.phone.wait(5s);
  EXPECT_EQ(bo.room().lastMove, stored().lastMove);
  EXPECT_TRUE(bo.state().isPlayersTurn());
  EXPECT_EQ(bo.phone.alert(), nullptr) << "the change is told once";
  EXPECT_EQ(bo.requests("endTurn").size(), 1U);
}

// The move lost with the restore was a word, and Anna passes in its place: as many turns are played as Bo's
// table counts, but not the same ones. The pass's nudge brings the server's room all the same.
TEST_F(EarlierCopy, AnotherMoveInPlaceOfTheLostOneReachesTheOtherTable) {
  sitDown();
  world().keepCopy();
  anna.submit(anna.spell("CAT"));
  ASSERT_TRUE(bo.waitForTurn());
  ASSERT_GT(bo.state().opponent().score, 0);
  world().restoreCopy();
  anna.pullDown();
  ASSERT_TRUE(anna.waitForTurn(20s));
  const auto fetches = bo.requests("getRoom").size();
  anna.pass();
  bo.phone.waitForRequests(R"("getRoom")", static_cast<int>(fetches) + 1, 30s);
  bo.phone.waitForAnswers();
  EXPECT_EQ(bo.room().lastMove, stored().lastMove);
  EXPECT_EQ(bo.state().opponent().score, 0);
  EXPECT_TRUE(bo.state().isPlayersTurn());
}

// The same, but Bo's table hears nothing of Anna's pass, and his steal of the word that the server no
// longer holds is refused: the refusal's room is the server's, with as many turns played.
TEST_F(EarlierCopy, ARefusalWithAsManyTurnsPlayedBringsTheServersRoom) {
  sitDown({.opponent = "S I R E N L U"});
  world().keepCopy();
  anna.spell("CAT");
  anna.save();
  ASSERT_TRUE(bo.waitForTurn());
  world().restoreCopy();
  passTurn(world(), annasAccount, roomId);
  bo.submit(bo.spell("SCAT"));
  EXPECT_EQ(bo.phone.waitForAlert(60s).message, bo.phone.t().messages.matchChanged);
  EXPECT_EQ(bo.requests("endTurn").size(), 1U) << "a refusal is not sent again";
  bo.phone.answerAlert();
  bo.phone.waitForAnswers();
  EXPECT_EQ(bo.room().lastMove, stored().lastMove);
  EXPECT_EQ(bo.row(match::Side::Opponent), sketchOf(stored().player(annasAccount.id).row));
  EXPECT_TRUE(bo.waitForTurn());
}

// The table's look after a blink of the connection is answered before Anna's pass and reaches her after it:
// the older room it brings was overtaken by her own turn.
TEST_F(TableLook, ACrossingThePlayersTurnYieldsToIt) {
  sitDown();
  anna.phone.network().setOffline(true);
  anna.phone.waitFor([&] { return !anna.isListening(); });
  anna.phone.network().holdReply("getRoom");
  anna.phone.network().setOffline(false);
  anna.phone.waitFor([&] { return anna.phone.network().heldCount() == 1; }, 60s);
  anna.pass();
  ASSERT_TRUE(bo.waitForTurn());
  anna.phone.waitFor([&] { return !anna.state().isPlayersTurn(); });
  anna.phone.network().release();
  anna.phone.waitForAnswers();
  EXPECT_FALSE(anna.state().isPlayersTurn());
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  EXPECT_EQ(anna.phone.alert(), nullptr);
}

// Bo looks with the Eye of God while Anna lays out a word, which stamps the server's room anew but plays no
// move: the look as she comes back from the chat leaves her word where she put it.
TEST_F(TableLook, AfterTheOpponentsEyeLeavesTheWordBeingLaidOut) {
  sitDown();
  anna.spell("CAT");
  const std::string arranged = anna.row(match::Side::Own);
  bo.use(rules::Power::Eye);
  bo.phone.waitFor([&] { return stored().lastMove != anna.room().lastMove; });
  const auto fetches = anna.requests("getRoom").size();
  anna.openChat();
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForState(GameState::OnlineMatch);
  anna.phone.waitForRequests(R"("getRoom")", static_cast<int>(fetches) + 1);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.row(match::Side::Own), arranged);
  EXPECT_TRUE(anna.state().isPlayersTurn());
}

TEST_F(EarlierCopy, APullDownTakesTheServersOlderRoom) {
  sitDown();
  loseAnnasPass();
  anna.pullDown();
  EXPECT_TRUE(anna.waitForTurn(20s));
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
}

// Back in the relay room after a minute away, the table looks for what it missed.
TEST_F(EarlierCopy, TheLookAfterALostConnectionTakesTheServersOlderRoom) {
  sitDown();
  loseAnnasPass();
  anna.phone.network().setOffline(true);
  // More than the minute away after which the table looks.
  anna.phone.wait(90s);
  anna.phone.network().setOffline(false);
  EXPECT_TRUE(anna.waitForTurn(40s));
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
}

/// A boost bought since the copy was taken is gone with the restore, as one that another phone of the account
/// spent would be: the room stands as the table holds it, and only the boost is missing.
struct LostBoost {
  const char* name;
  bool isSuperSwap;
};

void PrintTo(const LostBoost& boost, std::ostream* out) {
  *out << boost.name;
}

class LostBoostTurn : public EarlierCopy, public testing::WithParamInterface<LostBoost> {};

TEST_P(LostBoostTurn, IsRefusedTruthfullyOnceAndTheTurnCanBePlayedWithout) {
  const bool isSuperSwap = GetParam().isSuperSwap;
  roomId = arrange(annasAccount, bosAccount, {.own = "A - - - - - -", .opponent = "C T V V V V V"},
                   [](rules::Room& room) { room.players[0].turnsTaken = room.players[1].turnsTaken = 0; });
  bo.enter("btnOpponentTurn");
  anna.enter("btnYourTurn");
  anna.phone.waitFor("btnOKCharge");
  world().keepCopy();
  if (isSuperSwap) {
    anna.press("btnNOCharge");
    ASSERT_TRUE(anna.waitForTurn());
    anna.press("btnSwap");
    anna.press("btnSuperSwap");
    anna.mark(0);
  } else {
    anna.press("btnOKCharge");
    ASSERT_TRUE(anna.waitForTurn());
    anna.phone.waitFor("superChargeGlow");
  }
  world().restoreCopy();
  const int coins = anna.storedCoins(world());
  isSuperSwap ? anna.phone.tap("btnOKSwap") : anna.submit(anna.spell("AT"));

  const data::AlertMessages& said = anna.phone.t().messages;
  EXPECT_EQ(anna.phone.waitForAlert(60s).message, isSuperSwap ? said.superSwapGone : said.chargeGone);
  EXPECT_EQ(anna.requests(isSuperSwap ? "endTurnSuperSwap" : "endTurn").size(), 1U)
      << "a refusal is not sent again";
  anna.phone.answerAlert();
  ASSERT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_FALSE(anna.state().chargedCard());
  EXPECT_FALSE(anna.phone.find("superChargeGlow"));

  // Played again, the turn goes as an ordinary one, and costs nothing more.
  isSuperSwap ? anna.swap(0, false) : anna.submit(anna.spell("AT"));
  ASSERT_TRUE(bo.waitForTurn());
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(stored().player(annasAccount.id).turnsTaken, 1);
  if (!isSuperSwap) {
    const int score = stored().player(annasAccount.id).score;
    EXPECT_GT(score, 0) << "the word is played";
    EXPECT_LT(score, 2 * (rules::kChargedPoints + 1)) << "without the charge";
  }
  EXPECT_EQ(anna.storedCoins(world()), coins);
}

const LostBoost kLostBoosts[] = {{"SuperCharge", false}, {"SuperSwap", true}};

INSTANTIATE_TEST_SUITE_P(, LostBoostTurn, testing::ValuesIn(kLostBoosts),
                         [](const auto& info) { return std::string(info.param.name); });

/// A power used on a table that has not heard that the match moved on.
struct StaleUse {
  const char* name;
  rules::Power power;
  /// Bo resigns; otherwise Anna's turn is played on her other phone.
  bool isResigned;
};

void PrintTo(const StaleUse& use, std::ostream* out) {
  *out << use.name;
}

class StalePower : public MatchJourney, public testing::WithParamInterface<StaleUse> {};

TEST_P(StalePower, IsRefusedTruthfullyAndTheTableTakesTheServersRoom) {
  const StaleUse& use = GetParam();
  sitDown();
  // Nothing tells Anna's table: the news goes while her relay is cut.
  cutRelay(anna);
  if (use.isResigned) {
    world().sql(
        fmt::format("UPDATE rooms SET record = json_set(record, '$.resigned', 1) WHERE id = '{}'", roomId));
  } else {
    passTurn(world(), annasAccount, roomId);
  }
  const int coins = anna.storedCoins(world());
  anna.use(use.power);
  const std::string expected =
      use.isResigned ? "Bo" + anna.phone.t().messages.opponentResigned : anna.phone.t().messages.matchChanged;
  EXPECT_EQ(anna.phone.waitForAlert(30s).message, expected);
  EXPECT_FALSE(anna.phone.canReach("btnBarPowerUse")) << "the power's panel closes";
  EXPECT_EQ(anna.storedCoins(world()), coins) << "nothing is charged";
  anna.phone.answerAlert();
  anna.phone.waitForAnswers();
  if (use.isResigned) {
    EXPECT_FALSE(anna.isAtTable()) << "the resignation's alert leads to the lobby";
  } else {
    EXPECT_FALSE(anna.state().isPlayersTurn());
    EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  }
}

// The refusal's reply is lost: the use goes again under its key, and is refused again.
TEST_F(StaleTable, APowerRefusedWhoseReplyIsLostIsToldWhenItComesAgain) {
  sitDown();
  cutRelay(anna);
  passTurn(world(), annasAccount, roomId);
  const int coins = anna.storedCoins(world());
  anna.phone.network().dropReply("useSpecialPower");
  anna.use(rules::Power::Shield);
  EXPECT_EQ(anna.phone.waitForAlert(60s).message, anna.phone.t().messages.matchChanged);
  EXPECT_EQ(anna.storedCoins(world()), coins);
  anna.phone.answerAlert();
  anna.phone.waitForAnswers();
  EXPECT_FALSE(anna.phone.canReach("btnBarPowerUse"));
  EXPECT_FALSE(anna.state().isPlayersTurn());
  EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  EXPECT_EQ(anna.phone.alert(), nullptr);
}

const StaleUse kStaleUses[] = {
    {"ShieldAfterATurnOnTheOtherPhone", rules::Power::Shield, false},
    {"CallAfterATurnOnTheOtherPhone", rules::Power::Call, false},
    {"EyeAfterAResignation", rules::Power::Eye, true},
};

INSTANTIATE_TEST_SUITE_P(, StalePower, testing::ValuesIn(kStaleUses),
                         [](const auto& info) { return std::string(info.param.name); });

/// A boost bought on a table that has not heard that the opponent resigned: nothing is charged, and the table
/// learns why, as for a power.
class StaleBoost : public MatchJourney, public testing::WithParamInterface<LostBoost> {};

TEST_P(StaleBoost, IsRefusedOnceAndTheTableTakesTheServersRoom) {
  const bool isSuperSwap = GetParam().isSuperSwap;
  roomId = arrange(annasAccount, bosAccount, {.own = "A - - - - - -", .opponent = "C T V V V V V"},
                   [](rules::Room& room) { room.players[0].turnsTaken = room.players[1].turnsTaken = 0; });
  bo.enter("btnOpponentTurn");
  anna.enter("btnYourTurn");
  anna.phone.waitFor("btnOKCharge");
  if (isSuperSwap) {
    anna.press("btnNOCharge");
    ASSERT_TRUE(anna.waitForTurn());
  }
  // Nothing tells Anna's table: the news went while her relay was cut.
  world().sql(
      fmt::format("UPDATE rooms SET record = json_set(record, '$.resigned', 1) WHERE id = '{}'", roomId));
  const int coins = anna.storedCoins(world());
  if (isSuperSwap) {
    anna.press("btnSwap");
    anna.press("btnSuperSwap");
  } else {
    anna.press("btnOKCharge");
  }

  EXPECT_EQ(anna.phone.waitForAlert(60s).message, "Bo" + anna.phone.t().messages.opponentResigned);
  EXPECT_EQ(anna.requests(isSuperSwap ? "useSuperSwap" : "useSuperCharge").size(), 1U)
      << "a refusal is not sent again";
  EXPECT_EQ(anna.storedCoins(world()), coins) << "nothing is charged";
  anna.phone.answerAlert();
  anna.phone.waitForLobby();
  EXPECT_FALSE(anna.isAtTable()) << "the resignation's alert leads to the lobby";
}

INSTANTIATE_TEST_SUITE_P(, StaleBoost, testing::ValuesIn(kLostBoosts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
