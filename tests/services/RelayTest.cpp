#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "Fixture.hpp"
#include "services/RelayClient.hpp"
#include "support/Printers.hpp"

namespace quillori::services {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// A first connection's way, up to where a room can be joined.
constexpr std::array kIntoTheRelay{RelayState::Connecting, RelayState::Connected};

/// Uses the relay as the match screen does: it joins its room, if it has one, when told it is connected.
struct Screen {
  explicit Screen(Phone& phone) : phone(phone) {}

  void onStateChange(RelayState state) {
    states.push_back(state);
    if (state == RelayState::Connected && !room.empty()) relay.joinRoom(room);
  }

  void waitFor(RelayState state) {
    phone.driver.waitFor([&] { return relay.state() == state; }, 1min);
  }

  void open(const std::string& roomId) {
    room = roomId;
    relay.joinRoom(room);
    waitFor(RelayState::InRoom);
  }

  void close() {
    room.clear();
    relay.leaveRoom();
  }

  void waitForNudges(std::size_t count) {
    phone.driver.waitFor([&] { return nudges.size() >= count; });
  }

  std::vector<RelayState> takeStates() { return std::exchange(states, {}); }

  Phone& phone;
  std::string region;
  std::string room;
  std::vector<RelayState> states;
  std::vector<std::string> nudges;
  RelayClient relay{
      phone.scope,
      phone.backend,
      {.ticket = [this] { return phone.ticket; },
       .region = [this] { return region; },
       .storeRegion = [this](const std::string& chosen) { region = chosen; },
       .onStateChange = [this](RelayState state) { onStateChange(state); },
       .onPropertiesChange = [this](const auto& changed) { nudges.push_back(changed.at("data")); }}};
  engine::Task pump = phone.scope.every(100ms, [this] { relay.pump(); });
};

class RelayTest : public ServicesTest {
 protected:
  std::string room = newGame().id;
  Screen anns{ann};
  Screen bobs{bob};
};

TEST_F(RelayTest, ConnectsJoinsAndLeavesThroughItsStates) {
  EXPECT_EQ(anns.relay.state(), RelayState::Uninitialised);
  anns.relay.joinRoom(room);
  anns.relay.joinRoom(room);
  // Time for a join, which a call made before the connection must not bring about.
  timeline.wait(1s);
  EXPECT_THAT(anns.takeStates(), ElementsAreArray(kIntoTheRelay));
  EXPECT_TRUE(anns.relay.isConnected());
  EXPECT_EQ(anns.region, "EU");

  anns.open(room);
  EXPECT_FALSE(anns.relay.isConnected());
  anns.relay.connect();
  anns.relay.joinRoom("another room");
  // Time for any change of state, which neither call may make in a room.
  timeline.wait(1s);
  EXPECT_THAT(anns.takeStates(), ElementsAre(RelayState::InRoom));

  anns.close();
  anns.close();
  // Time for a second leaving, which must not come.
  timeline.wait(1s);
  EXPECT_THAT(anns.takeStates(),
              ElementsAre(RelayState::Disconnected, RelayState::Connecting, RelayState::Connected));
  EXPECT_EQ(ann.network.count("/relay/regions"), 1);
  EXPECT_FALSE(ann.network.listening());
}

TEST_F(RelayTest, PropertiesAreEchoedReplayedOnJoiningAndSentWhenChanged) {
  anns.relay.setProperty("data", "outside");
  anns.waitForNudges(1);
  anns.open(room);
  EXPECT_EQ(ann.network.count("/relay/set"), 0);

  anns.relay.setProperty("data", "before Bob");
  ann.driver.waitForAnswers();
  bobs.open(room);
  for (const char* value : {"turn", "turn", "chat"}) {
    anns.relay.setProperty("data", value);
  }
  bobs.waitForNudges(3);
  // Time for Ann's echoes, and for a repeated value to reach Bob, which it must not.
  timeline.wait(1s);
  EXPECT_THAT(anns.nudges, ElementsAre("outside", "before Bob", "turn", "turn", "chat"));
  EXPECT_THAT(bobs.nudges, ElementsAre("before Bob", "turn", "chat"));
}

TEST_F(RelayTest, NothingIsDeliveredOutsideThePump) {
  anns.open(room);
  bobs.open(room);
  bobs.pump.cancel();
  bobs.relay.setProperty("data", "own");
  anns.waitForNudges(1);
  anns.relay.setProperty("data", "Ann's");
  bob.driver.waitFor([&] { return bob.network.count("/relay/poll") == 2; });
  bob.network.setOffline(true);
  // Time for the lost poll and for what came before it, none of which may be delivered without a pump.
  timeline.wait(200ms);
  EXPECT_THAT(bobs.nudges, IsEmpty());
  EXPECT_EQ(bobs.relay.state(), RelayState::InRoom);

  bobs.relay.pump();
  EXPECT_THAT(bobs.nudges, ElementsAre("own", "Ann's"));
  EXPECT_EQ(bobs.relay.state(), RelayState::Disconnected);
}

TEST_F(RelayTest, LeavingDoesNotOvertakeANudge) {
  anns.open(room);
  bobs.open(room);
  ann.network.holdReply("/relay/set");
  anns.relay.setProperty("data", "chat");
  anns.relay.setProperty("data", "resigned");
  anns.close();
  // Time for a leaving, which must wait for the nudges.
  timeline.wait(1s);
  EXPECT_EQ(ann.network.count("/relay/leave"), 0);

  ann.network.release();
  bobs.waitForNudges(2);
  ann.driver.waitFor([&] { return ann.network.count("/relay/leave") == 1; });
  EXPECT_THAT(bobs.nudges, ElementsAre("chat", "resigned"));
}

TEST_F(RelayTest, ANudgeIsSentUntilTheRelayHasAnsweredIt) {
  anns.open(room);
  bobs.open(room);
  for (const bool isRequestLost : {true, false}) {
    const std::string name = isRequestLost ? "request lost" : "reply lost";
    SCOPED_TRACE(name);
    bool isAnswered = false;
    const std::size_t heard = bobs.nudges.size();
    isRequestLost ? ann.network.dropRequest("/relay/set", 2) : ann.network.dropReply("/relay/set", 2);
    anns.relay.setProperty("data", name, [&] { isAnswered = true; });
    // The first moment after sending, when nothing is answered yet.
    timeline.wait(0ms);
    EXPECT_FALSE(isAnswered);
    ann.driver.waitFor([&] { return isAnswered; }, 1min);
    bobs.waitForNudges(heard + 1);
    EXPECT_EQ(bobs.nudges.back(), name);
  }
}

TEST_F(RelayTest, ANudgeAskedForOutsideTheRoomGoesOnceTheRoomIsJoined) {
  bobs.open(room);
  bool isAnswered = false;
  // On the way into the room, and again while the connection is broken.
  anns.room = room;
  anns.relay.joinRoom(room);
  anns.relay.setProperty("data", "on the way", [&] { isAnswered = true; });
  anns.waitFor(RelayState::InRoom);
  bobs.waitForNudges(1);
  ann.driver.waitFor([&] { return isAnswered; });

  isAnswered = false;
  ann.network.setOffline(true);
  anns.waitFor(RelayState::Disconnected);
  anns.relay.setProperty("data", "while away", [&] { isAnswered = true; });
  // Time in which nothing may be answered while the connection is away.
  timeline.wait(2s);
  EXPECT_FALSE(isAnswered);
  ann.network.setOffline(false);
  anns.waitFor(RelayState::InRoom);
  bobs.waitForNudges(2);
  ann.driver.waitFor([&] { return isAnswered; });
  EXPECT_THAT(bobs.nudges, ElementsAre("on the way", "while away"));

  // Left, the room is owed nothing more.
  anns.close();
  anns.relay.setProperty("data", "after leaving");
  anns.open(room);
  // Time for a nudge owed to the room left, which must not come.
  timeline.wait(2s);
  EXPECT_THAT(bobs.nudges, ElementsAre("on the way", "while away"));
}

TEST_F(RelayTest, ARefusedOrAbandonedJoinLeavesTheClientFreeForTheNext) {
  anns.room = "not a room of hers";
  anns.relay.connect();
  // Time for another try, which a refused join must not make.
  timeline.wait(5s);
  EXPECT_EQ(ann.network.count("/relay/join"), 1);

  ann.network.holdReply("/relay/join");
  anns.relay.joinRoom(room);
  ann.driver.waitFor([&] { return ann.network.heldCount() == 1; });
  anns.close();
  ann.network.release();
  // Time for the answered join to take the client into the room, which it must not.
  timeline.wait(1s);
  EXPECT_THAT(anns.takeStates(), ElementsAreArray(kIntoTheRelay));

  anns.open(room);
}

TEST_F(RelayTest, PausesLongerAndLongerWhileTheServerIsAwayAndThenRejoins) {
  anns.open(room);
  bobs.open(room);
  ann.network.forgetRequests();
  anns.takeStates();
  server.reset();
  anns.waitFor(RelayState::Disconnected);
  bobs.waitFor(RelayState::Disconnected);
  EXPECT_THAT(anns.takeStates(), ElementsAre(RelayState::Error, RelayState::Disconnected));
  EXPECT_FALSE(anns.relay.isConnected());
  // After 0.5, 1.5, 3.5, 7.5, 15.5, 31.5, 61.5 and 91.5 seconds: each pause twice the last, up to half a
  // minute.
  const auto lost = timeline.now();
  std::vector<engine::Duration> attempts;
  constexpr auto kStep = 100ms;
  while (timeline.now() - lost < 2min) {
    timeline.wait(kStep);
    for (int count = ann.network.count("/relay/connect"); std::ssize(attempts) < count;) {
      attempts.push_back(std::chrono::duration_cast<engine::Duration>(timeline.now() - lost));
    }
  }
  const std::vector<engine::Duration> pauses = {1s, 2s, 4s, 8s, 16s, 30s, 30s};
  ASSERT_EQ(attempts.size(), pauses.size() + 1);
  EXPECT_LE(attempts[0], 500ms + kStep);
  for (std::size_t pause = 0; pause < pauses.size(); ++pause) {
    const engine::Duration taken = attempts[pause + 1] - attempts[pause];
    EXPECT_LE(std::chrono::abs(taken - pauses[pause]), kStep)
        << "pause " << pause + 1 << " took " << taken.count() << " ms";
  }

  startServer();
  anns.waitFor(RelayState::InRoom);
  bobs.waitFor(RelayState::InRoom);
  anns.relay.setProperty("data", "back");
  bobs.waitForNudges(1);
}

TEST_F(RelayTest, BacksOffAtWhicheverStepKeepsFailing) {
  // A room that already exists is joined again at once, and only then at a growing pace.
  const std::tuple<const char*, engine::HttpResponse, int> cases[] = {
      {"/relay/regions", refusal(1099), 5},
      {"/relay/connect", refusal(kNotAuthenticated), 5},
      {"/relay/join", refusal(32766), 6},
      {"/relay/join", {.status = 200, .body = R"({"status": "OK", "code": 200, "data": {}})"}, 5},
      {"/relay/poll", refusal(1081), 5}};
  for (const auto& [step, answer, attempts] : cases) {
    ann.network.forgetRequests();
    ann.network.answer(step, answer, engine::kForever);
    anns.room = room;
    anns.relay.connect();
    // The pace of the tries is what is counted.
    timeline.wait(10s);
    EXPECT_EQ(ann.network.count(step), attempts) << step;

    ann.network.mend();
    anns.waitFor(RelayState::InRoom);
    anns.relay.disconnect();
  }
}

TEST_F(RelayTest, FallsSilentOnSigningOutAndWithItsScope) {
  anns.open(room);
  bobs.open(room);
  anns.relay.disconnect();
  ann.ticket.clear();
  anns.relay.connect();
  bob.scope.close();
  // Time for either client to make a request, which neither may.
  timeline.wait(1s);
  EXPECT_EQ(anns.relay.state(), RelayState::Uninitialised);
  EXPECT_FALSE(ann.network.listening());
  EXPECT_FALSE(bob.network.listening());
}

}  // namespace
}  // namespace quillori::services
