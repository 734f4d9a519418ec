#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using ToldOnce = MatchJourney;

/// How many panels show this line over this long: one that takes the place of another counts too.
int showings(Phone& phone, std::string_view line, engine::Duration over) {
  int count = 0;
  engine::Object shown;
  for (const auto end = phone.timeline().now() + over; phone.timeline().now() < end; phone.wait(10ms)) {
    if (const engine::Object now = phone.find(line); now && !shown) ++count;
    shown = phone.find(line);
  }
  return count;
}

class PutAway : public ToldOnce, public testing::WithParamInterface<bool> {};

// The resume looks for news, and so do the relay and the notification that came meanwhile: each brings the
// same room.
TEST_P(PutAway, TheOpponentsMoveIsToldOnceOnTheReturn) {
  const bool takesNotifications = GetParam();
  roomId = arrange(bosAccount, annasAccount, {});
  bo.refusePushes();
  if (!takesNotifications) anna.refusePushes();
  anna.enter("btnOpponentTurn");
  bo.enter("btnYourTurn");
  ASSERT_TRUE(bo.waitForTurn());
  if (takesNotifications) anna.phone.waitFor([&] { return anna.phone.app.isPushTokenSent; });

  anna.phone.suspend();
  bo.pass();
  bo.phone.wait(2min);
  anna.phone.resume();
  EXPECT_EQ(showings(anna.phone, anna.phone.t().TEXT.LASTACTION.passed, 30s), 1);
  EXPECT_TRUE(anna.waitForTurn());
}

INSTANTIATE_TEST_SUITE_P(, PutAway, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "TakingNotifications" : "RefusingNotifications");
});

TEST_F(ToldOnce, AStealIsNotToldAgainWhenTheMatchIsReopened) {
  roomId = arrange(annasAccount, bosAccount, {}, [](rules::Room& room) {
    room.lastAction = {rules::Action::Submit, "CATS", 12};
    room.stolenWord.word = "CAT";
    room.players[0].announcements.steal = room.players[1].announcements.steal = 1;
  });
  anna.refusePushes();
  anna.enter("btnYourTurn");
  anna.phone.waitFor("vakuSteal");
  ASSERT_TRUE(anna.waitForTurn());

  anna.phone.tap("bHeaderBack");
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  EXPECT_EQ(showings(anna.phone, "vakuSteal", 10s), 0);
  EXPECT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.phone.alert(), nullptr);
}

}  // namespace
}  // namespace quillori::test
