#include <fmt/format.h>

#include "journeys/online/OnlineJourney.hpp"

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

}  // namespace
}  // namespace quillori::test
