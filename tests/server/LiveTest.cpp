/*
 * Drives a test server through HTTP clients to check its relay rooms and its push mailboxes. A
 * relay test joins first and sends the membership it got back with each later set, poll or leave;
 * a push test keeps a cursor that each poll moves on. Polls meant to stay open go out with send
 * and are picked up with receive, so that another client can act in between.
 */
#include "server/Fixture.hpp"
#include "server/live/Relay.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using rules::Room;

class Live : public ServerFixture {
 protected:
  /// What the relay's other calls need to be told.
  Json join(Client& player) { return in(room, {{"member", player.call("/relay/join", in(room))["member"]}}); }

  // Takes the membership by value, so the caller's copy keeps its fields and can be used again. A
  // key found in both takes its value from the second argument.
  static Json with(Json membership, const Json& more) {
    membership.update(more);
    return membership;
  }

  // The property name is fixed, so successive nudges overwrite one property, and only the value
  // decides whether anything changed.
  static Json nudge(const Json& membership, std::string_view value) {
    return with(membership, {{"name", "data"}, {"value", value}});
  }

  /// Registers for pushes and gives the cursor to poll with.
  static Json listen(Client& player) {
    player.act("registerPush", {{"token", "t"}, {"enabled", true}});
    return player.call("/push/poll")["cursor"];
  }

  // Moves the caller's cursor past the messages returned. Passing an unmoved cursor again would
  // bring the same messages back.
  static Json nextPushes(Client& player, Json& cursor) {
    const Json data = player.call("/push/poll", {{"after", cursor}});
    cursor = data["cursor"];
    return data["messages"];
  }

  // Dealt afresh for each test. Tests assign the result of play back to it, because the next turn
  // has to be built from the newest state.
  Room room = deal("CATXQZV", "SHJKWBF");
};

TEST_F(Live, APropertyReachesTheOtherPlayersOpenPollWhenItChanges) {
  ann.call("/relay/connect", {{"region", ann.call("/relay/regions")["regions"][0]}});
  const Json anns = join(ann), bobs = join(bob);
  // The join Ann hears of is Bob's, who came second. Cursors count within one stay: Bob's own
  // first event below is number 1 too.
  EXPECT_THAT(ann.call("/relay/poll", anns), holds(R"({"cursor": 1, "events": [{"type": "join"}]})"));

  ann.call("/relay/set", nudge(anns, "first"));
  // Neither poll says what it has received, so both must bring the same event. Only a later
  // "after" moves past it.
  for (int lostReplies = 0; lostReplies < 2; ++lostReplies) {
    EXPECT_THAT(bob.call("/relay/poll", bobs),
                holds(R"({"cursor": 1, "events": [{"properties": {"data": "first"}}]})"));
  }
  bob.send(callOf("/relay/poll", with(bobs, {{"after", 1}})));
  // Setting the value it already has makes no event, so Bob's poll stays open. The change that
  // follows therefore gets cursor 2, not 3.
  ann.call("/relay/set", nudge(anns, "first"));
  EXPECT_FALSE(bob.http().hasReplyWithin(50ms));
  ann.call("/relay/set", nudge(anns, "second"));
  EXPECT_THAT(bob.receive()["data"],
              holds(R"({"cursor": 2, "events": [{"properties": {"data": "second"}}]})"));
}

TEST_F(Live, EachDeviceOfAPlayerStaysInTheRelayRoomUpToAFew) {
  const Json bobs = join(bob);
  std::vector<Json> anns;
  // The bound is inclusive, which makes kMaxStays + 1 joins, and the join checked after the loop
  // adds one more. Ann is then two stays over the limit, so devices 0 and 1 are the ones that have
  // ended.
  for (std::size_t device = 0; device <= server::Relay::kMaxStays; ++device) {
    anns.push_back(join(ann));
  }
  EXPECT_EQ(ann.call("/relay/join", in(room))["actors"].size(), 2U) << "each player once";
  bob.call("/relay/set", nudge(bobs, "for each"));
  for (std::size_t device = 0; device < anns.size(); ++device) {
    SCOPED_TRACE(device);
    // Uses exchange to get the whole reply, since the ended stays answer with an error code in
    // place of data.
    const Json reply = ann.exchange(callOf("/relay/poll", anns[device]));
    if (device < 2) {
      EXPECT_EQ(reply["errorCode"], 1081) << "the stays silent longest have ended";
    } else {
      EXPECT_THAT(reply["data"]["events"].back(), holds(R"({"properties": {"data": "for each"}})"));
    }
  }
}

TEST_F(Live, ARelayRoomReplaysItsPropertiesAndEndsWithItsLastMember) {
  const Json anns = join(ann);
  ann.call("/relay/set", nudge(anns, "first"));
  const Json joined = bob.call("/relay/join", in(room));
  EXPECT_EQ(joined["properties"]["data"], "first");

  // Each join is a stay of its own, which ends when it is left.
  const Json stale = in(room, {{"member", joined["member"]}}), bobs = join(bob);
  // Bob has joined twice by now. Leaving the first stay must not touch the second, which the next
  // call still uses.
  bob.call("/relay/leave", stale);
  bob.call("/relay/set", nudge(bobs, "still here"));

  // The poll needs a connection of its own, because Bob's is busy with the leave that has to end
  // it.
  Client poller = bob.connectedTo(port());
  poller.send(callOf("/relay/poll", bobs));
  bob.call("/relay/leave", bobs);
  EXPECT_EQ(poller.receive()["error"], "NotInRoom");
  ann.call("/relay/leave", anns);
  EXPECT_EQ(bob.call("/relay/join", in(room))["properties"], Json::object());
}

TEST_F(Live, AnOpenTableHearsOfADeclinedInvitationWithoutPushes) {
  room = ann.play(turnOf(pass(ann.challenge(bob))));
  // Joins only after room was replaced, since the membership carries the room it was made from.
  const Json anns = join(ann);
  ann.send(callOf("/relay/poll", with(anns, {{"after", 0}})));
  EXPECT_FALSE(ann.http().hasReplyWithin(50ms));

  EXPECT_THAT(bob.act("rejectGame", {{"room", {{"id", room.id}}}}), holds(R"({"isSucces": true})"));
  const Json events = ann.receive()["data"]["events"];
  ASSERT_THAT(events, holds(R"([{"type": "properties"}])"));
  // The property's value is itself JSON in a string, so it is parsed a second time. Declining
  // shows up as a turn that falls to Ann, with Bob as the updater.
  EXPECT_THAT(Json::parse(events[0]["properties"]["data"].get<std::string>()),
              holds(Json{{"key", "turn"}, {"turn", ann.id}, {"updater", bob.id}}));
}

TEST_F(Live, PushesTellTheOpponentWhatHappened) {
  Json anns = listen(ann), bobs = listen(bob);
  // Opened before Ann does anything, so it also shows that her super swap alone sends Bob nothing;
  // the word she submits answers it.
  bob.send(callOf("/push/poll", {{"after", bobs}}));
  ann.act("useSuperSwap");
  room = ann.play(turnOf(swapAway(room, {6}, true), "endTurnSuperSwap"));
  EXPECT_FALSE(bob.http().hasReplyWithin(50ms));
  room = ann.play(turnOf(submit(room, {0, 1, 2})));
  EXPECT_EQ(bob.receive()["data"]["messages"].size(), 1U);
  // The reply received above did not move bobs, so this poll starts from the old cursor and gets
  // the same message again.
  EXPECT_THAT(nextPushes(bob, bobs), holds(R"([{"message": "Ann challenges you to a game of Quillori!",
      "data": {"ev": 1, "room": {"players": [{"score": 6}, {"lastPuff": 0}]}}}])"));

  room = bob.play(turnOf(pass(room)));
  bob.act("sendChat", in(room, {{"chat", "hello?"}}));
  EXPECT_THAT(nextPushes(ann, anns), holds(R"([{"data": {"ev": 2, "event": 1, "room": {}}},
      {"data": {"ev": 4, "ur": "1"}}])"));
  // Also long enough for Bob's myPuff, which is refused until more than six hours have passed
  // since the last move.
  advance(7h);
  // Phones silent for so long have lost their boxes, and listen afresh.
  anns = listen(ann);
  bobs = listen(bob);
  bob.act("myPuff", in(room));
  EXPECT_THAT(nextPushes(ann, anns), holds(R"([{"data": {"ev": 6}}])"));

  // Opens the cards in the stored room instead of playing them away one by one. The store has to
  // come before Ann's finishing turn.
  for (rules::Card& card : room.cards) {
    card.isOpen = true;
  }
  store(room);
  ann.play(turnOf(finish(room)));
  ann.act("resignGame", {{"room", {{"id", room.id}}}});
  EXPECT_THAT(nextPushes(bob, bobs),
              holds(R"([{"data": {"ev": 3, "event": 2, "room": {}}}, {"data": {"ev": 7}}])"));
}

TEST_F(Live, APushNamesAPlayerWhoseStoredNameWouldShowNothingAsTheOpponent) {
  Json bobs = listen(bob);
  // Control characters stand before the letters. The message must not use the name even though
  // "Ann" is still in it.
  room.player(ann.id).displayName = "\a\x1b[31mAnn";
  store(room);
  ann.play(turnOf(pass(room)));
  const Json pushes = nextPushes(bob, bobs);
  // Ends the test on any other count, because the next line indexes the first message.
  ASSERT_EQ(pushes.size(), 1U);
  EXPECT_THAT(pushes[0]["message"].get<std::string>(), testing::StartsWith("Your opponent "));
}

TEST_F(Live, PushesSurviveARestartAndFallSilentWhenSwitchedOff) {
  Json cursor = listen(ann);
  // Reads from the inside out: Ann passes, then Bob does, so one message waits for Ann.
  room = bob.play(turnOf(pass(ann.play(turnOf(pass(room))))));
  EXPECT_EQ(nextPushes(ann, cursor).size(), 1U);

  // The next poll should come back empty, so the wait is cut short before the restart.
  options.longPoll = 20ms;
  restart();
  EXPECT_EQ(nextPushes(ann, cursor).size(), 0U);
  bob.act("sendChat", in(room, {{"chat", "heard"}}));
  ann.act("registerPush", {{"token", "t"}, {"enabled", false}});
  bob.act("sendChat", in(room, {{"chat", "not heard"}}));
  // Without a word, but the lobby or table that shows the match still hears of it.
  const std::string silent =
      R"({"message": null, "data": {"ev": 4, "roomid": ")" + room.id + R"(", "ur": null}})";
  // Switching off does not reach back: the message sent before it keeps its count, and only the
  // later one has null in both places.
  EXPECT_THAT(nextPushes(ann, cursor), holds(Json::parse(R"([{"data": {"ur": "1"}}, )" + silent + "]")));
}

TEST_F(Live, ThePlayersOtherPhonesHearOfWhatTheyDidWithoutAWord) {
  options.longPoll = 20ms;
  restart();
  Client tablet(port(), "Ann");
  // The tablet takes no notifications, but news of its own player's doing is none.
  tablet.act("registerPush", {{"token", "tablet"}, {"enabled", false}});
  Json tablets = tablet.call("/push/poll", {{"token", "tablet"}})["cursor"];
  Json phones = listen(ann);
  // Like nextPushes, but names the device, since here two devices of one account each read their
  // own mailbox.
  const auto next = [](Client& device, Json& cursor, const std::string& token) {
    const Json data = device.call("/push/poll", {{"after", cursor}, {"token", token}});
    cursor = data["cursor"];
    return data["messages"];
  };

  room = ann.play(turnOf(pass(room)));
  ann.act("sendChat", in(room, {{"chat", "your turn"}}));
  ann.act("sendChat", in(room, {{"chat", "go on"}}));
  const auto silent = [&](int event) {
    return fmt::format(R"({{"message": null, "data": {{"ev": {}, "roomid": "{}"}}}})", event, room.id);
  };
  // Three actions leave two messages: the pass gives event 2, and the second chat takes the place
  // of the first under event 4.
  const std::string both = "[" + silent(2) + ", " + silent(4) + "]";
  EXPECT_THAT(next(tablet, tablets, "tablet"), holds(both.c_str()))
      << "one place for the match, and one for its chat, so that a message crowds out no move";
  EXPECT_THAT(next(ann, phones, "t"), holds("[]")) << "the phone that moved knows";
  const std::string news = R"([{"message": null, "data": {"roomid": ")" + room.id + R"("}}])";

  bob.act("sendChat", in(room, {{"chat", "mine"}}));
  EXPECT_THAT(next(tablet, tablets, "tablet"), holds(news.c_str()))
      << "a phone without notifications hears the opponent's news without a word";
}

TEST_F(Live, EachDeviceHasItsOwnMailboxSwitchAndLanguage) {
  options.longPoll = 20ms;
  restart();
  const auto poll = [&](const Json& body) { return ann.call("/push/poll", body); };
  std::map<std::string, Json> cursors;
  for (const auto& [token, enabled, language] : {std::tuple{"pocket", true, "NL"}, {"tablet", false, "EN"}}) {
    // The order matters: the tablet registers last, so the mailbox without a token follows its
    // switch and language.
    ann.act("registerPush", {{"token", token}, {"enabled", enabled}, {"language", language}});
    cursors[token] = poll({{"token", token}})["cursor"];
  }
  // A game that names no device is told what the account's last registration asked for.
  cursors[""] = poll(Json::object())["cursor"];
  // An empty key leaves the token out of the request altogether, which is how a game that names no
  // device polls.
  const auto nextFor = [&](const std::string& token) {
    Json body = {{"after", cursors[token]}};
    if (!token.empty()) body["token"] = token;
    const Json data = poll(body);
    cursors[token] = data["cursor"];
    return data["messages"];
  };

  room = bob.play(turnOf(pass(ann.play(turnOf(pass(room))))));
  EXPECT_THAT(nextFor("pocket"), holds(R"([{"message": "Bob sloeg de beurt over. Jouw beurt!"}])"));
  // The devices that take no notifications hear of the move without a word.
  const std::string silent = R"([{"message": null, "data": {"ev": 2, "roomid": ")" + room.id + R"("}}])";
  EXPECT_THAT(nextFor("tablet"), holds(silent.c_str()));
  EXPECT_THAT(nextFor(""), holds(silent.c_str()));

  // An unknown language gives English text. As this is again the last registration, the mailbox
  // without a token now gets worded messages too.
  ann.act("registerPush", {{"token", "tablet"}, {"enabled", true}, {"language", "xx"}});
  bob.act("sendChat", in(room, {{"chat", "hello?"}}));
  EXPECT_THAT(nextFor("tablet"), holds(R"([{"message": "Bob sent you a message."}])"));
  EXPECT_THAT(nextFor("pocket"), holds(R"([{"message": "Bob stuurde je een bericht."}])"));
  EXPECT_THAT(nextFor(""), holds(R"([{"message": "Bob sent you a message."}])"));
}

TEST_F(Live, AnAccountKeepsAFewDevicesListeningAndRegistered) {
  // Makes 21 registrations, each with a poll, so the newest must push out the oldest.
  for (int device = 0; device <= 20; ++device) {
    const std::string token = "device " + std::to_string(device);
    ann.act("registerPush", {{"token", token}, {"enabled", true}});
    ann.call("/push/poll", {{"token", token}});
  }
  EXPECT_EQ(everythingStored().find("device 0|"), std::string::npos);
  EXPECT_NE(everythingStored().find("device 20|"), std::string::npos);
  EXPECT_EQ(ann.exchange(callOf("/push/poll", {{"token", std::string(300, 'x')}}))["errorCode"], 1000);
}

}  // namespace
}  // namespace quillori::test
