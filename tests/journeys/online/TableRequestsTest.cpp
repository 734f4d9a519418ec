#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using match::Side;

/// One of Anna's requests at the table: what comes before it, the touches that send it, and whether it has
/// gone through.
struct TableRequest {
  const char* name;
  const char* call;
  std::function<void(Contender& anna, Contender& bo)> prepare;
  std::function<void(Contender& anna)> take;
  std::function<bool(Contender& anna, const rules::Room& stored)> isDone;
};

const TableRequest kRequests[] = {
    {"Resign", "resignGame", [](Contender&, Contender&) {},
     [](Contender& anna) {
       anna.phone.tap("btnResign");
       anna.phone.answerAlert(0);
     },
     [](Contender&, const rules::Room& stored) { return stored.resigned; }},
    // Bo's power changes the room on the server, which only a pull shows Anna: her half-built word goes back.
    {"PullDown", "getRoomLastmove",
     [](Contender& anna, Contender& bo) {
       anna.spell("CAT");
       bo.use(rules::Power::Eye);
     },
     [](Contender& anna) { anna.pullDown(); },
     [](Contender& anna, const rules::Room&) { return anna.row(Side::Own) == "C A T S D O G"; }},
};

/// What befalls the request: a week asleep outlives the ticket, a blink loses the request.
enum class Mishap { AWeekAsleep, ABlink };

void PrintTo(const TableRequest& request, std::ostream* out) {
  *out << request.name;
}

class TableRequestJourney : public MatchJourney,
                            public testing::WithParamInterface<std::tuple<TableRequest, Mishap>> {};

TEST_P(TableRequestJourney, GoesThrough) {
  const auto& [request, mishap] = GetParam();
  sitDown({}, [](rules::Room& room) { room.lastAction = {.kind = rules::Action::Pass}; });
  request.prepare(anna, bo);
  Account reader = annasAccount;
  if (mishap == Mishap::AWeekAsleep) {
    world().timeline().skip(std::chrono::days(8));
    reader.ticket = world()
                        .call(services::backendCalls::loginWithCustomID(annasAccount.deviceId))
                        .data()["SessionTicket"]
                        .text();
  } else {
    anna.phone.network().dropRequest(request.call);
  }
  request.take(anna);
  anna.phone.wait(20s);
  EXPECT_TRUE(request.isDone(anna, storedRoom(world(), reader, roomId)));
}

std::string nameOf(const testing::TestParamInfo<std::tuple<TableRequest, Mishap>>& info) {
  const TableRequest& request = std::get<0>(info.param);
  return std::string(request.name) +
         (std::get<1>(info.param) == Mishap::AWeekAsleep ? "AfterAWeek" : "OnABlink");
}

INSTANTIATE_TEST_SUITE_P(, TableRequestJourney,
                         testing::Combine(testing::ValuesIn(kRequests),
                                          testing::Values(Mishap::AWeekAsleep, Mishap::ABlink)),
                         nameOf);

// Without a connection for longer than the re-sends, the resignation waits under the no-connection alert and
// goes once the connection is back: Bo is told at his table, and Anna's lobby shows the match ended.
/// Whether Anna stays at the table while her resignation waits for the connection, or goes back to the lobby.
class ResignationWithoutAConnection : public MatchJourney, public testing::WithParamInterface<bool> {};

// Without a connection for longer than the re-sends, the resignation waits under the no-connection alert and
// goes once the connection is back: Bo is told at his table, and Anna's lobby shows the match ended, wherever
// she was meanwhile.
TEST_P(ResignationWithoutAConnection, IsSeenOnBothSidesOnceTheConnectionIsBack) {
  const bool leavesTheTable = GetParam();
  sitDown();
  anna.phone.network().setOffline(true);
  anna.phone.tap("btnResign");
  anna.phone.answerAlert(0);
  EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
  anna.phone.answerAlert();
  if (leavesTheTable) {
    anna.phone.tap("bHeaderBack");
    EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
    anna.phone.answerAlert();
  }
  EXPECT_FALSE(stored().resigned);
  anna.phone.network().setOffline(false);
  EXPECT_EQ(bo.phone.waitForAlert(30s).message, annasAccount.name + bo.phone.t().messages.opponentResigned);
  EXPECT_TRUE(stored().resigned);
  anna.phone.waitForLobby();
  anna.phone.waitFor("btnComplete", 20s);
  EXPECT_FALSE(anna.phone.sees("btnYourTurn")) << "the lobby no longer offers the resigned match";
}

INSTANTIATE_TEST_SUITE_P(, ResignationWithoutAConnection, testing::Bool(), [](const auto& info) {
  return info.param ? "LeavingTheTable" : "StayingAtTheTable";
});

}  // namespace
}  // namespace quillori::test
