/*
 * Checks how news travels from the server through Bob's push client to its callbacks. The fixture
 * collects what the callbacks deliver, and next() takes it out in order of arrival, driving Bob's
 * phone until there is something. Ann causes news by ending turns and chatting. Some tests cut the
 * network, lose a reply or put a prepared answer in place of a poll's, to see that nothing is
 * lost, repeated or misread.
 */
#include <string>
#include <tuple>
#include <vector>

#include "Fixture.hpp"
#include "rules/RoomJson.hpp"
#include "services/PushClient.hpp"

namespace quillori::services {
namespace {

/// Bob listens, and Ann causes the news.
class PushTest : public ServicesTest {
 protected:
  struct Received {
    std::string message;
    PushData data;
    bool isActive;
  };

  // Enabling needs a token, so the first one is awaited. Ann then ends her turn with the room
  // unchanged, which sends Bob the invitation. It is taken out here, so each test starts with an
  // empty list.
  PushTest() {
    push.registerForNotifications();
    bob.driver.waitFor([&] { return !tokens.empty(); });
    enable(true);
    ann.run(Action::EndTurn, {{"room", rules::roomToText(room)}});
    invitation = next();
  }

  void enable(bool enabled) {
    bob.run(Action::RegisterPush, {{"token", tokens.back()}, {"enabled", enabled}});
  }
  void chat() { ann.run(Action::SendChat, {{"roomid", room.id}, {"chat", "hello"}}); }

  Received next() {
    // Gives up to a minute, as news may have to wait for the client's next try after an outage.
    bob.driver.waitFor([&] { return !received.empty(); }, 1min);
    const Received oldest = received.front();
    received.erase(received.begin());
    return oldest;
  }

  // The order of the members matters. The lists come before the client, so they exist before its
  // callbacks can run and are destroyed after it.
  rules::Room room = newGame();
  Received invitation;
  std::vector<std::string> tokens;
  std::vector<Received> received;
  int missed = 0;
  PushClient push{bob.scope,
                  bob.backend,
                  {.ticket = [this] { return bob.ticket; },
                   .onIdsAvailable = [this](const auto&, const auto& token) { tokens.push_back(token); },
                   .onNotification =
                       [this](const auto& message, const PushData& data, bool isActive) {
                         received.push_back({message, data, isActive});
                       },
                   .onMissed = [this] { ++missed; }},
                  "bob's phone"};
};

TEST_F(PushTest, DeliversTheTextAndWhatItIsAbout) {
  EXPECT_EQ(invitation.message, "Your opponent challenges you to a game of Quillori!");
  EXPECT_TRUE(invitation.isActive);
  EXPECT_EQ(invitation.data.kind, PushEvent::Invitation);
  EXPECT_EQ(invitation.data.roomId, room.id);
  // This must be an ASSERT, as Bob's move below only makes sense if it is his turn.
  ASSERT_EQ(invitation.data.room.value().playerToMove, bob.id);

  const Reply passed = bob.run(Action::EndTurn, {{"room", rules::roomToText(*invitation.data.room)}});
  // Ann plays on from the room that Bob's move returned, not from the fixture's older copy, and so
  // hands the turn back to him.
  ann.run(Action::EndTurn, {{"room", passed.results()["result"].json()}});
  const PushData turn = next().data;
  EXPECT_EQ(turn.kind, PushEvent::YourTurn);
  EXPECT_EQ(turn.refresh, PushRefresh::Turn);

  chat();
  const PushData message = next().data;
  EXPECT_EQ(message.kind, PushEvent::Chat);
  EXPECT_EQ(message.roomId, room.id);
  EXPECT_EQ(message.unreadChats, 1);
}

// Switched off, the news comes without a word, for what the game shows of the match.
TEST_F(PushTest, NoMessageComesWhileItIsSwitchedOff) {
  enable(false);
  chat();
  const Received silent = next();
  EXPECT_EQ(silent.message, "");
  EXPECT_EQ(silent.data.kind, PushEvent::Chat);
  EXPECT_EQ(silent.data.roomId, room.id);
  enable(true);
  chat();
  const Received told = next();
  EXPECT_NE(told.message, "");
  // The silent chat counts as unread too, so this is the second.
  EXPECT_EQ(told.data.unreadChats, 2);
}

TEST_F(PushTest, WhatArrivesDuringASuspensionIsNotActive) {
  bob.driver.suspend();
  for (int message = 0; message < 2; ++message) {
    chat();
    EXPECT_FALSE(next().isActive);
  }
  bob.driver.resume();
  chat();
  EXPECT_TRUE(next().isActive);
}

TEST_F(PushTest, TheRealTransportHoldsBackAllOtherRepliesDuringASuspension) {
  const auto transport = engine::makeHttpTransport();
  std::vector<bool> delivered;
  // The unmarked request goes first. If replies were merely delivered in order, false would come
  // before true.
  for (const bool marked : {false, true}) {
    transport->send({.url = url + "/ping", .whileSuspended = marked},
                    [&, marked](const auto&) { delivered.push_back(marked); });
  }
  transport->flush(10s);
  // Flushing delivers the marked reply alone. The other one is kept, not dropped, and comes with
  // the pump below.
  EXPECT_EQ(delivered, std::vector{true});
  transport->pump(0ms);
  EXPECT_EQ(delivered, (std::vector{true, false}));
}

TEST_F(PushTest, AnOutageIsWaitedOutAndLosesAndRepeatsNothing) {
  // Clears the count, so that only polls made during the outage are counted.
  bob.network.forgetRequests();
  bob.network.setOffline(true);
  chat();
  // The pace of the polls is what is counted.
  timeline.wait(10s);
  EXPECT_EQ(bob.network.count("/push/poll"), 4);

  bob.network.mend();
  // The first poll after the outage reaches the server but its reply is lost, so the client has to
  // be given the same news again.
  bob.network.dropReply("/push/poll");
  EXPECT_EQ(next().data.unreadChats, 1);
  chat();
  // A repeat of the first chat would show 1 here, and a lost one would have left the wait above
  // without an answer.
  EXPECT_EQ(next().data.unreadChats, 2);
}

TEST_F(PushTest, RegisteringAgainRepeatsTheIdentityAndLosesNothing) {
  bob.network.setOffline(true);
  chat();
  bob.network.mend();
  push.registerForNotifications();
  // Registering does not call back at once: the second token comes only while Bob's phone is
  // driven below.
  EXPECT_EQ(tokens.size(), 1u);
  EXPECT_EQ(next().data.unreadChats, 1);
  bob.driver.waitFor([&] { return tokens.size() >= 2; });
  // Two copies of one token: registering again must not create a new identity.
  EXPECT_EQ(tokens, std::vector(2, tokens.front()));

  push.unregister();
  chat();
  // Time for a poll or a notification, neither of which may come.
  timeline.wait(1s);
  EXPECT_FALSE(bob.network.listening());
  EXPECT_TRUE(received.empty());
}

TEST_F(PushTest, ADamagedNotificationDoesNotTakeTheOthersWithIt) {
  // The first message has a room that cannot be read, and the second gives its number as text. The
  // first must be skipped without a callback, and "6" must still be read as 6.
  bob.network.answer("/push/poll",
                     {.status = 200, .body = R"({"status": "OK", "code": 200, "data": {"cursor": "",
      "messages": [{"message": "bad", "data": {"ev": 2, "room": {}}}, {"message": "good", "data": {"ev": "6"}}]}})"});
  push.registerForNotifications();
  EXPECT_EQ(next().data.kind, PushEvent::Poke);
}

TEST_F(PushTest, ReadsTheKindAndTheRefreshByTheirNumbersOnTheWire) {
  using enum PushEvent;
  // The two numbers are read independently: "ev" gives the kind and "event" the refresh. A missing
  // "event" and an "event" of 0 both mean no refresh.
  const std::vector<std::tuple<std::string, PushEvent, PushRefresh>> cases{
      {R"({"ev": 1})", Invitation, PushRefresh::None},
      {R"({"ev": 2, "event": 1})", YourTurn, PushRefresh::Turn},
      {R"({"ev": 3, "event": 2})", OpponentFinished, PushRefresh::OpponentFinished},
      {R"({"ev": 4, "event": 0})", Chat, PushRefresh::None},
      {R"({"ev": 5})", OpenMatch, PushRefresh::None},
      {R"({"ev": 6})", Poke, PushRefresh::None},
      {R"({"ev": 7})", Resigned, PushRefresh::None},
      {R"({"ev": 8})", RoomRefiled, PushRefresh::None},
      {R"({"ev": 9})", RoomReturned, PushRefresh::None},
      // Numbers that stand for nothing lead nowhere.
      {R"({"ev": 10, "event": 3})", None, PushRefresh::None},
      {R"({"ev": -1, "event": -1})", None, PushRefresh::None},
      {R"({})", None, PushRefresh::None}};
  std::string messages;
  // All the cases travel in one reply, and the loop at the end relies on their being delivered in
  // this order.
  for (const auto& [data, kind, refresh] : cases) {
    messages += (messages.empty() ? "" : ", ") + std::string(R"({"message": "", "data": )") + data + "}";
  }
  bob.network.answer(
      "/push/poll",
      {.status = 200,
       .body = R"({"status": "OK", "code": 200, "data": {"cursor": "", "messages": [)" + messages + "]}}"});
  push.registerForNotifications();
  for (const auto& [data, kind, refresh] : cases) {
    const PushData read = next().data;
    EXPECT_EQ(read.kind, kind) << data;
    EXPECT_EQ(read.refresh, refresh) << data;
  }
}

}  // namespace
}  // namespace quillori::services
