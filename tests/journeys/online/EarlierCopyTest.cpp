#include <fmt/format.h>

#include "journeys/online/OnlineJourney.hpp"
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

TEST_F(EarlierCopy, ATurnRefusedAsOutOfTurnBringsTheServersRoomAndSaysSo) {
  sitDown();
  loseAnnasPass();
  bo.pass();
  EXPECT_EQ(bo.phone.waitForAlert(60s).message, bo.phone.t().messages.matchChanged);
  EXPECT_EQ(bo.requests("endTurn").size(), 1U) << "a refusal is not sent again";
  bo.phone.answerAlert();
  bo.phone.wait(2s);
  EXPECT_EQ(bo.room().lastMove, stored().lastMove);
  EXPECT_FALSE(bo.state().isPlayersTurn());
  EXPECT_EQ(bo.phone.alert(), nullptr);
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
  // Nothing tells Anna's table: the news went while her relay was cut.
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
  anna.phone.wait(2s);
  if (use.isResigned) {
    EXPECT_FALSE(anna.isAtTable()) << "the resignation's alert leads to the lobby";
  } else {
    EXPECT_FALSE(anna.state().isPlayersTurn());
    EXPECT_EQ(anna.room().lastMove, stored().lastMove);
  }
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
  anna.phone.wait(2s);
  EXPECT_FALSE(anna.isAtTable()) << "the resignation's alert leads to the lobby";
}

INSTANTIATE_TEST_SUITE_P(, StaleBoost, testing::ValuesIn(kLostBoosts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
