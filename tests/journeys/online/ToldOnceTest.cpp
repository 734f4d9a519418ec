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
  // Away long enough for the notification to come and for the resume to look for news.
  bo.phone.wait(2min);
  anna.phone.resume();
  EXPECT_EQ(showings(anna.phone, anna.phone.t().TEXT.LASTACTION.passed, 30s), 1);
  EXPECT_TRUE(anna.waitForTurn());
}

INSTANTIATE_TEST_SUITE_P(, PutAway, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "TakingNotifications" : "RefusingNotifications");
});

/// A move that the table told of as the match opened, and how the player comes back to it.
struct Reopening {
  const char* name;
  bool isSteal;
  /// The game is closed and started again in between; otherwise the player goes to the lobby and back.
  bool restarts;
};

void PrintTo(const Reopening& reopening, std::ostream* out) {
  *out << reopening.name;
}

class Reopened : public ToldOnce, public testing::WithParamInterface<Reopening> {};

TEST_P(Reopened, TheMoveIsNotToldAgain) {
  const Reopening& reopening = GetParam();
  roomId = arrange(annasAccount, bosAccount, {}, [&](rules::Room& room) {
    if (reopening.isSteal) {
      room.lastAction = {rules::Action::Submit, "CATS", 12};
      room.stolenWord.word = "CAT";
      room.players[0].announcements.steal = room.players[1].announcements.steal = 1;
    } else {
      room.lastAction = {rules::Action::Pass};
    }
  });
  const std::string told = reopening.isSteal ? "vakuSteal" : anna.phone.t().TEXT.LASTACTION.passed;
  anna.refusePushes();
  anna.enter("btnYourTurn");
  anna.phone.waitFor(told);
  ASSERT_TRUE(anna.waitForTurn());

  if (reopening.restarts) {
    restart(anna.phone);
    anna.refusePushes();
  } else {
    anna.phone.tap("bHeaderBack");
  }
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  EXPECT_EQ(showings(anna.phone, told, 10s), 0);
  EXPECT_TRUE(anna.waitForTurn());
  EXPECT_EQ(anna.phone.alert(), nullptr);
}

const Reopening kReopenings[] = {
    {"StealFromTheLobby", true, false},
    {"StealAfterARestart", true, true},
    {"PassAfterARestart", false, true},
};

INSTANTIATE_TEST_SUITE_P(, Reopened, testing::ValuesIn(kReopenings),
                         [](const auto& info) { return std::string(info.param.name); });

/// How Bo's table hears of Anna's pass, which the services nudge it of as her own table does.
enum class PassHeard {
  /// Both nudges reach it.
  BothNudges,
  /// Her table's own is lost.
  ServicesNudgeAlone,
  /// Bo opens the table from the lobby as she passes, while the nudges are on their way.
  TableOpenedMeanwhile,
};

class PassHeardByTheOtherTable : public ToldOnce, public testing::WithParamInterface<PassHeard> {};

TEST_P(PassHeardByTheOtherTable, IsToldOnce) {
  const PassHeard road = GetParam();
  roomId = arrange(annasAccount, bosAccount, {});
  anna.refusePushes();
  bo.refusePushes();
  anna.enter("btnYourTurn");
  if (road != PassHeard::TableOpenedMeanwhile) bo.enter("btnOpponentTurn");
  ASSERT_TRUE(anna.waitForTurn());
  if (road == PassHeard::ServicesNudgeAlone) anna.phone.network().dropRequest("/relay/set", engine::kForever);
  anna.pass();
  if (road == PassHeard::TableOpenedMeanwhile) {
    bo.phone.tap("btnOpponentTurn");
    bo.phone.waitForState(GameState::OnlineMatch);
  }
  EXPECT_EQ(showings(bo.phone, bo.phone.t().TEXT.LASTACTION.passed, 30s), 1);
  EXPECT_TRUE(bo.waitForTurn());
  const int reloads = bo.phone.network().count("getRoom");
  bo.phone.wait(30s);
  EXPECT_EQ(bo.phone.network().count("getRoom"), reloads) << "nothing more comes to look for";
}

INSTANTIATE_TEST_SUITE_P(, PassHeardByTheOtherTable,
                         testing::Values(PassHeard::BothNudges, PassHeard::ServicesNudgeAlone,
                                         PassHeard::TableOpenedMeanwhile),
                         [](const auto& info) {
                           switch (info.param) {
                             case PassHeard::BothNudges: return "BothNudges";
                             case PassHeard::ServicesNudgeAlone: return "ServicesNudgeAlone";
                             case PassHeard::TableOpenedMeanwhile: return "TableOpenedMeanwhile";
                           }
                           return "";
                         });

}  // namespace
}  // namespace quillori::test
