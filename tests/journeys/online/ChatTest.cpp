#include "app/HeaderBar.hpp"
#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using ChatJourney = MatchJourney;

const std::string kAccented = "Så bra, José! Één ångström.";
const std::string kLong =
    "A message that goes on for line after line, " + std::string(90, 'W') + " and ends.";

TEST_F(ChatJourney, TheChatHidesAStealBannerThatWaitsForItsTapAfterwards) {
  roomId = arrange(annasAccount, bosAccount, {}, [](rules::Room& room) {
    room.lastAction = {rules::Action::Submit, "CATS", 12};
    room.stolenWord.word = "CAT";
    room.players[0].announcements.steal = room.players[1].announcements.steal = 1;
  });
  anna.enter("btnYourTurn");
  anna.phone.waitFor("vakuSteal");
  anna.openChat();
  EXPECT_FALSE(anna.phone.sees("vakuSteal"));
  // A while in the chat, in which the banner must not come back by itself.
  anna.phone.wait(5s);
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForState(GameState::OnlineMatch);
  // Long enough for the banner or Bo's move to come back by themselves, which neither may.
  anna.phone.wait(1s);
  EXPECT_FALSE(anna.phone.sees("vakuSteal")) << "it shows again only when another panel opens";
  EXPECT_FALSE(anna.phone.reads("12 points")) << "Bo's move is told once the banner is closed";
  EXPECT_FALSE(anna.canMove());

  const data::Metrics& screen = anna.phone.app.metrics;
  anna.phone.tap(engine::Point{screen.HW, 0.35F * screen.H});
  anna.phone.waitFor("12 points");
  EXPECT_TRUE(anna.waitForTurn());
}

TEST_F(ChatJourney, MessagesGoBothWaysEncipheredAndAreKept) {
  sitDown();
  anna.openChat();
  // All in one second.
  for (const std::string& text : {std::string("Hi"), std::string("Hi"), kAccented}) {
    anna.say(text);
  }
  bo.phone.waitFor([&] { return bo.badge() == "3"; });

  bo.openChat();
  bo.say(kLong);
  anna.phone.waitFor(kLong);
  const engine::Box box = anna.phone.find(kLong).bounds();
  EXPECT_TRUE(box.left > 0 && box.right < anna.phone.app.metrics.W);
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: Hi", "me: Hi", "me: " + kAccented, "them: " + kLong));
  anna.phone.key(engine::Key::Back);
  bo.phone.tap("bHeaderBack");
  for (Contender* player : {&anna, &bo}) {
    EXPECT_EQ(player->phone.app.navigator().state(), GameState::OnlineMatch);
    EXPECT_EQ(player->badge(), "");
    for (const Network::Record& record : player->phone.network().requests()) {
      const std::string wire = record.request.body + (record.reply ? record.reply->body : "");
      EXPECT_THAT(wire, Not(HasSubstr("ngstr")));
      EXPECT_THAT(wire, Not(HasSubstr("line after")));
    }
  }

  // One comes while Bo is away, and so is fetched both as history and as news.
  restart(bo.phone);
  anna.openChat();
  anna.say("Still there?");
  world().run(annasAccount, services::Action::SendChat, {{"roomid", roomId}, {"chat", "no cipher text"}});
  bo.enter("btnOpponentTurn");
  EXPECT_EQ(bo.badge(), "1");
  bo.openChat();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Hi", "them: Hi", "them: " + kAccented, "me: " + kLong,
                                        "them: Still there?"));
}

TEST_F(ChatJourney, ASendWhoseReplyIsLostGoesAgainAndIsStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.tap("bSend");
  EXPECT_EQ(anna.phone.network().count("sendChat"), 0);

  anna.phone.network().dropReply("sendChat");
  anna.say("Hello");
  anna.phone.waitFor("ownBubble", 20s);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  const auto sent = anna.requests("sendChat");
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].request.headers, sent[1].request.headers);
  bo.phone.waitFor([&] { return bo.badge() == "1"; });
  bo.openChat();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Hello"));
}

// Leaving the table right after tapping Send, while the services have not answered yet.
class SendLeaveAndReturn : public MatchJourney {
 protected:
  void sendAndLeave(const std::string& text) {
    anna.phone.fill("chatBox", text);
    anna.phone.tap("bSend");
    anna.phone.key(engine::Key::Back);
    anna.phone.waitForState(GameState::OnlineMatch);
    anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
    anna.phone.tap("bHeaderBack");
    anna.phone.waitForLobby();
  }
};

// Anna sends and leaves the table at once: the message still goes, once, and Bo's table hears of it from the
// services, since Anna's has gone before it could tell; also when its first sending is lost on the way and
// goes again after the table has gone.
class SendAndLeave : public SendLeaveAndReturn, public testing::WithParamInterface<bool> {};

TEST_P(SendAndLeave, TheMessageOutlivesTheTable) {
  const bool isFirstLost = GetParam();
  sitDown();
  anna.openChat();
  if (isFirstLost) anna.phone.network().dropRequest("sendChat");
  sendAndLeave("Bye for now");
  bo.phone.waitFor([&] { return bo.badge() == "1"; }, 60s);
  // Past the pause before a further sending, which must not come.
  anna.phone.wait(10s);
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.requests("sendChat").size(), isFirstLost ? 2U : 1U);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Bye for now"));
}

INSTANTIATE_TEST_SUITE_P(, SendAndLeave, testing::Bool(),
                         [](const auto& info) { return info.param ? "FirstSendingLost" : "AtOnce"; });

// Given up in the lobby, the sending asks once and then stops: no alert comes back, nothing more is sent.
TEST_F(SendLeaveAndReturn, ASendingGivenUpInTheLobbyEnds) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  sendAndLeave("Lost one");
  const engine::Alert& alert = anna.phone.waitForAlert(2min);
  EXPECT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  const std::size_t sent = anna.requests("sendChat").size();
  anna.phone.wait(1min);
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.requests("sendChat").size(), sent);
  EXPECT_TRUE(anna.phone.sees("btnYourTurn"));
}

// The table opened again before the answer, on this phone or on the account's other one, shows the message
// once, as the player's own, and counts it as nothing unread.
TEST_F(SendLeaveAndReturn, TheMessageUnderWayShowsOnceAtATableOpenedMeanwhile) {
  sitDown();
  Contender tablet{phoneOf(annasAccount, {.seed = 2})};
  tablet.refusePushes();
  tablet.enter("btnYourTurn");
  anna.openChat();
  anna.phone.network().holdReply("sendChat");
  sendAndLeave("Held one");
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.network().release();
  anna.phone.wait(5s);
  anna.phone.waitForAnswers();
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: Held one"));
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForState(GameState::OnlineMatch);
  EXPECT_EQ(tablet.badge(), "");
  EXPECT_EQ(anna.requests("sendChat").size(), 1U);
  tablet.openChat();
  tablet.phone.waitForAnswers();
  EXPECT_THAT(tablet.bubbles(), ElementsAre("me: Held one"));
  bo.phone.waitFor([&] { return bo.badge() == "1"; }, 30s);
}

// The first sending of a message is lost, and the player is back in the chat and sends the next before the
// first goes again: the next goes after the earlier message, so the services store them in the order written.
TEST_F(SendLeaveAndReturn, AMessageWrittenWhileAnEarlierIsUnderWayGoesAfterIt) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat");
  sendAndLeave("One");
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.fill("chatBox", "Two");
  ASSERT_EQ(anna.requests("sendChat").size(), 1U) << "\"One\" is still to go again";
  anna.phone.tap("bSend");
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(anna.requests("sendChat").size(), 1U) << "\"Two\" waits for \"One\"";

  // The lost sending, the one that goes again, and the next.
  anna.phone.waitForRequests("sendChat", 3);
  anna.phone.waitForAnswers();
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: One", "me: Two"));
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  bo.phone.waitFor([&] { return bo.badge() == "2"; }, 60s);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: One", "them: Two"));
}

// Every sending is lost, and the player gives the message up at the alert that comes over the lobby, or over
// the chat opened again meanwhile: its text goes back to that match's chat box, and sent again unchanged it
// goes under the same key.
class GiveUpAndReturn : public SendLeaveAndReturn, public testing::WithParamInterface<bool> {};

TEST_P(GiveUpAndReturn, TheTextGivenUpComesBackToItsChatBox) {
  const bool isChatOpenAtTheAlert = GetParam();
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  sendAndLeave("One");
  if (isChatOpenAtTheAlert) {
    anna.enter("btnYourTurn");
    anna.openChat();
  }
  const engine::Alert& alert = anna.phone.waitForAlert(2min);
  EXPECT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  ASSERT_EQ(anna.phone.app.navigator().state(),
            isChatOpenAtTheAlert ? GameState::MatchChat : GameState::Lobby);
  anna.phone.answerAlert(alert.cancelIndex());
  if (!isChatOpenAtTheAlert) {
    anna.enter("btnYourTurn");
    anna.openChat();
  }
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "One");
  EXPECT_THAT(anna.bubbles(), ElementsAre());

  anna.phone.network().mend();
  const std::vector<Network::Record> lost = anna.requests("sendChat");
  ASSERT_FALSE(lost.empty());
  anna.phone.tap("bSend");
  anna.phone.waitForAnswers();
  const std::vector<Network::Record> sent = anna.requests("sendChat");
  ASSERT_EQ(sent.size(), lost.size() + 1);
  EXPECT_EQ(sent.back().request.headers, lost.front().request.headers);
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: One"));
  bo.phone.waitFor([&] { return bo.badge() == "1"; }, 30s);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: One"));
}

INSTANTIATE_TEST_SUITE_P(, GiveUpAndReturn, testing::Bool(),
                         [](const auto& info) { return info.param ? "OverTheChat" : "InTheLobby"; });

// What ends the game or the account right after Send, before the services have the message.
enum class Stop {
  /// The game is closed after the request was lost, and started again.
  Restart,
  /// A sign-out in the frame of the tap, before the request has left.
  SignOut,
};

class SendAndStop : public MatchJourney, public testing::WithParamInterface<Stop> {};

// The message is kept for the account until the services have it: it reaches them once, and Bo sees it once.
TEST_P(SendAndStop, TheMessageStillReachesTheServicesOnce) {
  const Stop stop = GetParam();
  sitDown();
  anna.openChat();
  if (stop == Stop::Restart) anna.phone.network().dropRequest("sendChat");
  anna.phone.fill("chatBox", "One");
  anna.phone.tap("bSend");
  if (stop == Stop::Restart) {
    anna.phone.waitForRequests("sendChat");
    restart(anna.phone);
  } else {
    // No touch reaches a sign-out from the open chat in the frame of the tap, so the test goes through the
    // game's one way out of an account, as a sign-in refused at a resume does.
    App& app = anna.phone.app;
    app.closeCurrentScreen();
    app.signOut(SignOutCause::RefusedGuest);
    EXPECT_FALSE(app.player.authentication.isSignedIn);
    EXPECT_EQ(app.navigator().state(), GameState::AccountMenu);
  }

  EXPECT_NO_THROW(bo.phone.waitFor([&] { return bo.badge() == "1"; }, 2min)) << "Bo hears of no message";
  // Past any further sending, which must not store it again.
  bo.phone.wait(2min);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: One"));
  if (stop == Stop::Restart) {
    anna.enter("btnYourTurn");
    anna.openChat();
    anna.phone.waitForAnswers();
    EXPECT_THAT(anna.bubbles(), ElementsAre("me: One"));
    EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(, SendAndStop, testing::Values(Stop::Restart, Stop::SignOut), [](const auto& info) {
  return info.param == Stop::Restart ? "Restart" : "SignOut";
});

// Without a connection the text goes back to the player, whose next send of it goes under the same key.
TEST_F(ChatJourney, ASendWithoutAConnectionGivesTheTextBack) {
  sitDown();
  anna.openChat();
  anna.phone.network().setOffline(true);
  anna.say("Hello");
  EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello");
  EXPECT_THAT(anna.bubbles(), ElementsAre());
}

// Given up for want of a connection, a message is the player's again: its words wait in the box. A sending
// of it that the game began by itself, on coming back to the foreground just after the tap, must not store
// it once the connection is back, neither beside the same words sent again nor before other words that take
// their place.
class GivenUpMessage : public MatchJourney, public testing::WithParamInterface<bool> {};

TEST_P(GivenUpMessage, IsStoredOnlyAsThePlayerSendsItAgain) {
  const bool isSameWords = GetParam();
  sitDown();
  anna.openChat();
  anna.phone.network().setOffline(true);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  anna.phone.leaveFor(1s);
  EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello");
  anna.phone.network().setOffline(false);
  // Long enough for whatever was still on its way to go through.
  anna.phone.wait(20s);
  anna.phone.answerAlert();
  anna.phone.waitForState(GameState::MatchChat);

  const std::string words = isSameWords ? "Hello" : "Bye for now";
  anna.say(words);
  anna.phone.waitForAnswers();
  EXPECT_EQ(world()
                .run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}})
                .results()["chats"]
                .list()
                .size(),
            1U)
      << "stored once, as the player sent it last";
  bo.openChat();
  bo.phone.waitFor(words);
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: " + words));
}

INSTANTIATE_TEST_SUITE_P(, GivenUpMessage, testing::Bool(),
                         [](const auto& info) { return info.param ? "SameWordsAgain" : "OtherWords"; });

// The same after a close: a message left over goes from the journal as the game signs in again, and the chat
// then takes it in hand ahead of the next one. Given up with it, it must not be stored by the sending that
// the journal had begun, since its words come back to the box with the next one's.
TEST_F(ChatJourney, AMessageLeftOverFromACloseGivenUpWithTheNextIsStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  restart(anna.phone);
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.waitForLiveLobby(1min);
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.network().setOffline(true);
  anna.phone.fill("chatBox", "Bye");
  anna.phone.tap("bSend");
  EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
  anna.phone.network().mend();
  // Long enough for whatever was still on its way to go through.
  anna.phone.wait(20s);
  anna.phone.answerAlert();
  anna.phone.tap("bSend");
  anna.phone.waitForAnswers();

  bo.openChat();
  bo.phone.waitFor([&] { return bo.phone.reads("Bye"); }, 1min);
  bo.phone.waitForAnswers();
  std::string all;
  for (const std::string& line : bo.bubbles())
    all += line + " ";
  const auto times = [&all](std::string_view word) {
    int count = 0;
    for (auto at = all.find(word); at != std::string::npos; at = all.find(word, at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(times("Hello"), 1) << all;
  EXPECT_EQ(times("Bye"), 1) << all;
}

// Tickets last a week, and both chats have been open for longer.
TEST_F(ChatJourney, AMessageWrittenAfterAWeekWithTheChatOpenGoesAtOnce) {
  sitDown();
  anna.openChat();
  bo.openChat();
  world().timeline().skip(std::chrono::days(8) + 1h);
  // And a while more, in which the open chats' timers run on the expired tickets.
  anna.phone.wait(40s);
  anna.say("Still there?");
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: Still there?"));
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  bo.phone.waitFor("Still there?", 30s);
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Still there?"));
}

// The first message after a week renews the sign-in, and the connection blinks just then: the sign-in gives
// up, and with it the sending, which is neither answered nor given up. Once the connection is back the chat
// must still send, at the latest when it is opened again.
TEST_F(ChatJourney, ASendingStuckInARenewalLeavesTheChatAbleToSend) {
  sitDown();
  anna.openChat();
  world().timeline().skip(std::chrono::days(8) + 1h);
  Network& network = anna.phone.network();
  network.dropRequest("loginWithCustomID", engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  anna.say("Hello");
  EXPECT_EQ(anna.phone.waitForAlert(2min).message, anna.phone.t().messages.noConnection);
  network.mend();
  anna.phone.answerAlert();
  // Out of the chat and the table, and back to both.
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForState(GameState::OnlineMatch);
  anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForLiveLobby(1min);

  anna.enter("btnYourTurn");
  anna.openChat();
  anna.say("Still there?");
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "") << "the box keeps what Send did not send";
  bo.openChat();
  bo.phone.waitFor("Still there?", 2min);
  bo.phone.waitForAnswers();
  // The first may have gone, or have come back to the player at the alert; never twice.
  const std::vector<std::string> lines = bo.bubbles();
  EXPECT_EQ(lines.back(), "them: Still there?");
  EXPECT_LE(std::ranges::count(lines, "them: Hello"), 1);
}

// A connection that blinks while the chat is open comes back to the relay room: the open chat hears the
// opponent's next message, and the table under it their next move, with no push to stand in for the nudges.
TEST_F(ChatJourney, AConnectionThatBlinksUnderTheOpenChatJoinsTheRoomAgain) {
  sitDown();
  bo.openChat();
  bo.phone.network().setOffline(true);
  bo.phone.waitFor([&] { return !bo.isListening(); });
  bo.phone.network().setOffline(false);
  bo.phone.waitFor([&] { return bo.isListening(); }, 30s);

  anna.openChat();
  anna.say("Still with me?");
  bo.phone.waitFor("Still with me?", 10s);
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Still with me?"));

  anna.phone.tap("bHeaderBack");
  anna.pass();
  bo.waitForRoom([&](const rules::Room& room) { return room.playerToMove == bosAccount.id; });
  bo.phone.tap("bHeaderBack");
  EXPECT_TRUE(bo.waitForTurn());
}

TEST_F(ChatJourney, TheMatchGoesOnUnderTheChatAndItsEndClosesTheBox) {
  sitDown({.own = "X - - - - - -", .opponent = "B I - - - - -", .deck = ""});
  bo.openChat();
  anna.finish();
  bo.waitForRoom([&](const rules::Room& room) { return room.playerToMove == bosAccount.id; });
  // Long enough for Anna's move to be told over the chat, which it may not.
  bo.phone.wait(500ms);
  EXPECT_FALSE(bo.phone.canReach("barInfoWordPointOppnt"));
  bo.say("Nearly there");
  bo.phone.tap("bHeaderBack");

  anna.openChat();
  EXPECT_THAT(anna.bubbles(), ElementsAre("them: Nearly there"));
  anna.phone.tap("bHeaderBack");
  ASSERT_TRUE(bo.waitForTurn());
  bo.finish();
  anna.collectReward();
  anna.openChat();
  anna.phone.leaveFor(2min);
  anna.phone.waitForState(GameState::MatchChat);
  EXPECT_FALSE(anna.phone.sees("chatBox") || anna.phone.sees("bSend"));
  anna.phone.tap("bHeaderBack");
  EXPECT_TRUE(anna.phone.canReach("btnEndRematch"));
}

// The alert of a message not delivered waits for the player, though the connection comes back meanwhile:
// nothing goes behind it. Retry sends the message once; Cancel gives its words back, stored nowhere.
class UndeliveredAlert : public ChatJourney, public testing::WithParamInterface<bool> {};

TEST_P(UndeliveredAlert, WaitsForThePlayer) {
  const bool isRetried = GetParam();
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Wait for me");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  EXPECT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.network().mend();
  // Minutes in which the phone tries again what it owes by itself, but not what waits at the alert.
  anna.phone.wait(3min);
  EXPECT_EQ(bo.badge(), "");
  anna.phone.answerAlert(isRetried ? 1 - alert.cancelIndex() : alert.cancelIndex());
  anna.phone.waitForAnswers();
  using Lines = std::vector<std::string>;
  EXPECT_EQ(anna.bubbles(), isRetried ? Lines{"me: Wait for me"} : Lines{});
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), isRetried ? "" : "Wait for me");
  anna.phone.wait(2min);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_EQ(bo.bubbles(), isRetried ? Lines{"them: Wait for me"} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(, UndeliveredAlert, testing::Bool(),
                         [](const auto& info) { return info.param ? "Retried" : "Cancelled"; });

}  // namespace
}  // namespace quillori::test
