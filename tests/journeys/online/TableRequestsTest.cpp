#include <set>

#include <nlohmann/json.hpp>

#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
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
  /// Until the table shows that the request, and what it starts, are over.
  std::function<void(Contender& anna)> waitForEnd;
  std::function<bool(Contender& anna, const rules::Room& stored)> isDone;
};

const TableRequest kRequests[] = {
    {"Resign", "resignGame", [](Contender&, Contender&) {},
     [](Contender& anna) {
       anna.phone.tap("btnResign");
       anna.phone.answerAlert(0);
     },
     // The resignation leaves the table once it is answered.
     [](Contender& anna) { anna.phone.waitForLobby(); },
     [](Contender&, const rules::Room& stored) { return stored.resigned; }},
    // Bo's power changes the room on the server, which only a pull shows Anna: her half-built word goes back.
    {"PullDown", "getRoomLastmove",
     [](Contender& anna, Contender& bo) {
       anna.spell("CAT");
       bo.use(rules::Power::Eye);
     },
     [](Contender& anna) { anna.pullDown(); },
     // The board is let go as the reload begins, under the activity indicator.
     [](Contender& anna) {
       anna.phone.waitFor([&] {
         return anna.table().gates.boardTouches.isOpen() && !anna.phone.engine().activityIndicator();
       });
     },
     [](Contender& anna, const rules::Room&) { return anna.row(Side::Own) == "C A T S D O G"; }},
    {"Pass", "endTurn", [](Contender&, Contender&) {}, [](Contender& anna) { anna.pass(); },
     // The table shows the pass before it is answered, so this waits for the services' answer.
     [](Contender& anna) {
       anna.phone.waitFor(
           [&] {
             return std::ranges::any_of(
                 anna.phone.network().requests("endTurn"),
                 [](const Network::Record& sent) { return sent.reply && sent.reply->status == 200; });
           },
           1min);
     },
     [](Contender& anna, const rules::Room& stored) {
       return stored.playerToMove != anna.phone.app.playerId();
     }},
};

/// What befalls the request: a week asleep outlives the ticket, a blink loses the request.
/// The week asleep may also meet a connection that goes during the sign-in that renews the ticket.
enum class Mishap { AWeekAsleep, ABlink, ABlinkAtTheRenewal };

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
  Network& network = anna.phone.network();
  if (mishap != Mishap::ABlink) {
    world().timeline().skip(std::chrono::days(8));
    reader.ticket = world()
                        .call(services::backendCalls::loginWithCustomID(annasAccount.deviceId))
                        .data()["SessionTicket"]
                        .text();
  } else {
    network.dropRequest(request.call);
  }
  if (mishap == Mishap::ABlinkAtTheRenewal) {
    network.dropRequest("loginWithCustomID", engine::kForever);
    network.dropRequest("/ping", engine::kForever);
  }
  request.take(anna);
  if (mishap == Mishap::ABlinkAtTheRenewal) {
    EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
    network.mend();
    anna.phone.answerAlert();
  }
  request.waitForEnd(anna);
  anna.phone.waitForAnswers();
  EXPECT_TRUE(request.isDone(anna, storedRoom(world(), reader, roomId)));
  EXPECT_EQ(anna.phone.alert(), nullptr) << anna.phone.alert()->message;
}

std::string nameOf(const testing::TestParamInfo<std::tuple<TableRequest, Mishap>>& info) {
  const TableRequest& request = std::get<0>(info.param);
  constexpr const char* kMishaps[] = {"AfterAWeek", "OnABlink", "OnABlinkAtTheRenewal"};
  return std::string(request.name) + kMishaps[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(, TableRequestJourney,
                         testing::Combine(testing::ValuesIn(kRequests),
                                          testing::Values(Mishap::AWeekAsleep, Mishap::ABlink,
                                                          Mishap::ABlinkAtTheRenewal)),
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

/// One of the table's requests, met by a connection that goes as it leaves and stays away past its re-sends.
/// Either it is kept and goes again by itself once the connection is back, under the key it first had, or
/// the player is left to ask again: a look whose answer would show up unasked, or a message given back to its
/// draft.
struct LostRequest {
  const char* name;
  const char* call;
  /// Goes again by itself; otherwise only when the player asks again.
  bool isKept;
  /// Goes again under the key it first had.
  bool keepsKey;
  /// Nothing is told: the table's own look, of which the player knows nothing.
  bool isSilent;
  std::function<void(World&, Contender& anna, Contender& bo, const std::string& roomId)> prepare;
  std::function<void(Contender& anna)> take;
  /// What the player has in front of her once the alert is answered, while the connection is still away.
  std::function<void(Contender& anna)> expectMeanwhile;
  /// The player asks again, for a request that is not kept.
  std::function<void(Contender& anna)> askAgain;
  std::function<bool(Contender& anna, Contender& bo, const rules::Room& stored)> isDone;
};

void PrintTo(const LostRequest& request, std::ostream* out) {
  *out << request.name;
}

/// Takes the nudges to fetch the room out of what the relay tells a phone, on joining and in its polls.
void withoutTurnNudges(const engine::HttpRequest& request, engine::HttpResponse& reply) {
  if (request.url.find("/relay/") == std::string::npos) return;
  base::Json body = base::parseJson(reply.body);
  const auto scrub = [](base::Json& properties) {
    if (properties.is_object() && properties.contains("data") &&
        properties["data"].get<std::string>().find(R"("key":"turn")") != std::string::npos) {
      properties.erase("data");
    }
  };
  base::Json& data = body["data"];
  if (data.contains("properties")) scrub(data["properties"]);
  if (data.contains("events")) {
    for (base::Json& event : data["events"]) {
      if (event.contains("properties")) scrub(event["properties"]);
    }
  }
  reply.body = body.dump();
}

const LostRequest kLostRequests[] = {
    {"Resign",
     "resignGame",
     true,
     true,
     false,
     [](World&, Contender&, Contender&, const std::string&) {},
     [](Contender& anna) {
       anna.phone.tap("btnResign");
       anna.phone.answerAlert(0);
     },
     [](Contender& anna) {
       EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch);
       EXPECT_FALSE(anna.phone.app.loadingOverlay->isShown());
     },
     {},
     [](Contender&, Contender& bo, const rules::Room& stored) {
       return stored.resigned && bo.phone.alert() != nullptr;
     }},
    {"PullDown", "getRoomLastmove", false, false, false,
     [](World&, Contender& anna, Contender& bo, const std::string&) {
       anna.spell("CAT");
       bo.use(rules::Power::Eye);
     },
     [](Contender& anna) { anna.pullDown(); },
     [](Contender& anna) {
       EXPECT_FALSE(anna.phone.app.loadingOverlay->isShown());
       EXPECT_TRUE(anna.canMove()) << "the pull springs back";
     },
     [](Contender& anna) { anna.pullDown(); },
     [](Contender& anna, Contender&, const rules::Room&) { return anna.row(Side::Own) == "C A T S D O G"; }},
    // Bo's pass, whose nudges never reach Anna's table, is found by the look that the table makes on getting
    // back into the relay room.
    {"CatchUp",
     "getRoom\"",
     true,
     true,
     true,
     [](World& world, Contender& anna, Contender& bo, const std::string& roomId) {
       anna.pass();
       bo.waitForRoom([&](const rules::Room& room) { return room.playerToMove == bo.phone.app.playerId(); });
       anna.phone.network().tamper(withoutTurnNudges);
       passTurn(world, bo.phone.account(), roomId);
     },
     [](Contender& anna) {
       anna.phone.network().setOffline(true);
       anna.phone.waitFor([&] { return !anna.isListening(); });
       anna.phone.network().setOffline(false);
     },
     [](Contender& anna) { EXPECT_FALSE(anna.canMove()); },
     {},
     [](Contender& anna, Contender&, const rules::Room&) {
       return anna.state().room().playerToMove == anna.phone.app.playerId();
     }},
    // The history that the table asks for as it opens, which alone holds what Anna wrote there herself.
    {"ChatHistory",
     "resumeChatRoom",
     true,
     true,
     false,
     [](World&, Contender& anna, Contender&, const std::string&) {
       anna.openChat();
       anna.say("See you");
       anna.phone.waitFor("ownBubble", 20s);
       anna.phone.tap("bHeaderBack");
       anna.phone.waitForState(GameState::OnlineMatch);
       anna.phone.tap("bHeaderBack");
       anna.phone.waitForLobby();
     },
     [](Contender& anna) { anna.enter("btnYourTurn"); },
     [](Contender& anna) { EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch); },
     {},
     [](Contender& anna, Contender&, const rules::Room&) {
       anna.openChat();
       const bool isShown = anna.bubbles() == std::vector<std::string>{"me: See you"};
       anna.phone.tap("bHeaderBack");
       return isShown;
     }},
    // A message given up goes back to the draft, and its next send is the same call, stored once.
    {"ChatSend", "sendChat", false, true, false,
     [](World&, Contender& anna, Contender&, const std::string&) { anna.openChat(); },
     [](Contender& anna) { anna.say("Hello"); },
     [](Contender& anna) {
       EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello");
       EXPECT_THAT(anna.bubbles(), testing::IsEmpty());
     },
     [](Contender& anna) {
       anna.phone.tap("bSend");
       anna.phone.waitFor("ownBubble", 20s);
     },
     [](Contender&, Contender& bo, const rules::Room&) {
       if (bo.badge() != "1") return false;
       bo.openChat();
       return bo.bubbles() == std::vector<std::string>{"them: Hello"};
     }},
};

class TableRequestWithoutAConnection : public MatchJourney, public testing::WithParamInterface<LostRequest> {
 protected:
  /// The request and the probes that look for the connection get nowhere, until the network is mended.
  void cutOff(const char* call) {
    anna.phone.network().dropRequest(call, engine::kForever);
    anna.phone.network().dropRequest("/ping", engine::kForever);
  }
};

TEST_P(TableRequestWithoutAConnection, IsKeptOrLeftToThePlayerAndGoesThroughOnce) {
  const LostRequest& request = GetParam();
  sitDown({}, [](rules::Room& room) { room.lastAction = {.kind = rules::Action::Pass}; });
  request.prepare(world(), anna, bo, roomId);
  cutOff(request.call);
  request.take(anna);
  if (request.isSilent) {
    // Past the re-sends, which tell nothing.
    anna.phone.wait(2min);
    EXPECT_EQ(anna.phone.alert(), nullptr);
  } else {
    EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
    anna.phone.answerAlert();
  }
  // A moment in which nothing must go through.
  anna.phone.wait(1s);
  request.expectMeanwhile(anna);
  const int tries = anna.phone.network().count(request.call);
  EXPECT_GE(tries, 6);
  EXPECT_FALSE(request.isDone(anna, bo, stored()));

  anna.phone.network().mend();
  // Long enough for a kept request's next re-send, and for one that is not kept to be shown not to go.
  anna.phone.wait(20s);
  if (!request.isKept) {
    EXPECT_EQ(anna.phone.network().count(request.call), tries) << "nothing is asked for unasked";
    request.askAgain(anna);
    // Long enough for the relay to bring the message to Bo's table, and the reload to Anna's.
    anna.phone.wait(5s);
  }
  EXPECT_TRUE(request.isDone(anna, bo, stored()));
  EXPECT_EQ(anna.phone.alert(), nullptr);
  // Other looks of the same kind may have gone meanwhile, under keys of their own.
  std::set<std::string> cutKeys, laterKeys;
  const auto sent = anna.phone.network().requests(request.call);
  for (std::size_t index = 0; index < sent.size(); ++index) {
    (static_cast<int>(index) < tries ? cutKeys : laterKeys)
        .insert(sent[index].request.headers.at("Idempotency-Key"));
  }
  ASSERT_FALSE(laterKeys.empty());
  const bool isKeyKept =
      std::ranges::any_of(laterKeys, [&](const auto& key) { return cutKeys.contains(key); });
  EXPECT_EQ(isKeyKept, request.keepsKey);
}

INSTANTIATE_TEST_SUITE_P(, TableRequestWithoutAConnection, testing::ValuesIn(kLostRequests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
