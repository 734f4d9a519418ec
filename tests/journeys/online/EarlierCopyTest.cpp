#include <fmt/format.h>

#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

/// The server's data can come back from a copy taken a while ago, as after a restore: the tables that saw
/// later moves then hold a newer room than the server, and have to take the server's.
class EarlierCopy : public MatchJourney {
 protected:
  void keepCopy() {
    world().sql(fmt::format("CREATE TABLE kept_rooms AS SELECT * FROM rooms WHERE id = '{}'", roomId));
  }
  void restoreCopy() {
    world().sql(
        fmt::format("UPDATE rooms SET (stage, last_move, record, listing) = "
                    "(SELECT stage, last_move, record, listing FROM kept_rooms) WHERE id = '{}'",
                    roomId));
  }
  /// Anna's pass is lost with the restore: both tables saw it, and the server waits on Anna again.
  void loseAnnasPass() {
    keepCopy();
    anna.pass();
    ASSERT_TRUE(bo.waitForTurn());
    restoreCopy();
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

}  // namespace
}  // namespace quillori::test
