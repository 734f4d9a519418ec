#include <set>

#include <nlohmann/json.hpp>

#include "app/HeaderBar.hpp"
#include "app/Journal.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "online/chat/ChatLog.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using testing::ElementsAre;

void reopenChat(Contender& player);

class OwedChatJourney : public MatchJourney {
 protected:
  /// Sends from the open chat and goes back to the lobby at once.
  void sendAndLeave(const std::string& text) {
    anna.phone.fill("chatBox", text);
    anna.phone.tap("bSend");
    anna.phone.key(engine::Key::Back);
    anna.phone.waitForState(GameState::OnlineMatch);
    anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
    anna.phone.tap("bHeaderBack");
    anna.phone.waitForLobby();
  }

  /// Each phone shows these messages once, in this order, and nothing waits in Anna's box or on her screen.
  void expectBothShow(const std::string& text) {
    anna.phone.waitForAnswers();
    EXPECT_EQ(anna.phone.alert(), nullptr);
    EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
    EXPECT_THAT(anna.bubbles(), ElementsAre("me: " + text));
    if (anna.phone.app.navigator().state() == GameState::MatchChat) anna.phone.tap("bHeaderBack");
    bo.openChat();
    bo.phone.waitForAnswers();
    EXPECT_THAT(bo.bubbles(), ElementsAre("them: " + text));
  }

  /// Two messages on their way in one match, the second written in the chat opened again, until the alert of
  /// the first comes.
  engine::Alert twoMessagesUntilTheAlert() {
    sitDown();
    anna.openChat();
    anna.phone.network().dropRequest("sendChat", engine::kForever);
    anna.phone.fill("chatBox", "First");
    anna.phone.tap("bSend");
    anna.phone.wait(1s);
    reopenChat(anna);
    anna.phone.fill("chatBox", "Second");
    anna.phone.tap("bSend");
    return anna.phone.waitForAlert(2min);
  }

  /// The keys that Anna's sendings of chat messages went under, each once.
  std::set<std::string> keysSent() const {
    std::set<std::string> keys;
    for (const Network::Record& record : anna.requests("sendChat")) {
      keys.insert(record.request.headers.at("Idempotency-Key"));
    }
    return keys;
  }
};

// The alert stays up while the journal pays what is owed by itself, a minute on, at a resume or as the
// connection comes back: the message at the alert is the player's, and none of them sends it behind the
// alert. Cancelled, its words are back in the box, and sent unchanged they are stored once, under its key.
enum class Road { Minute, Resume, Connection };

class CancelBehindTheJournal : public OwedChatJourney, public testing::WithParamInterface<Road> {};

TEST_P(CancelBehindTheJournal, TheMessageIsStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.network().mend();
  if (GetParam() == Road::Resume) {
    // Well within the minute after the tap, so that only the resume would send it.
    anna.phone.leaveFor(3s);
    anna.phone.wait(10s);
  } else if (GetParam() == Road::Connection) {
    // Past the minute, whose round meets no connection and waits for it.
    anna.phone.network().setOffline(true);
    anna.phone.wait(70s);
    anna.phone.network().setOffline(false);
    anna.phone.wait(30s);
  } else {
    anna.phone.wait(2min);
  }
  anna.phone.waitForAnswers();
  EXPECT_EQ(bo.badge(), "") << "nothing is stored behind the alert";
  const std::set<std::string> keys = keysSent();
  anna.phone.answerAlert(alert.cancelIndex());
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello");
  anna.phone.tap("bSend");
  anna.phone.waitForAnswers();
  EXPECT_EQ(keysSent(), keys) << "the words go again under the key of the message given up";
  bo.phone.waitFor([&] { return bo.badge() == "1"; }, 30s);
  expectBothShow("Hello");
}

INSTANTIATE_TEST_SUITE_P(, CancelBehindTheJournal,
                         testing::Values(Road::Minute, Road::Resume, Road::Connection), [](const auto& info) {
                           switch (info.param) {
                             case Road::Minute: return "AMinuteOn";
                             case Road::Resume: return "AtAResume";
                             case Road::Connection: return "AsTheConnectionComesBack";
                           }
                           return "";
                         });

// Cancel in the lobby, then the chat opened again: the words wait in its box, and sent unchanged they go
// under the key of the message given up.
TEST_F(OwedChatJourney, WordsGivenUpInTheLobbyWaitInTheBoxAndGoUnderTheirKey) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  sendAndLeave("Lost one");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  anna.phone.network().mend();
  anna.enter("btnYourTurn");
  anna.openChat();
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "Lost one");
  anna.phone.tap("bSend");
  anna.phone.wait(2s);
  expectBothShow("Lost one");
  EXPECT_EQ(keysSent().size(), 1U);
}

// The connection goes after the "not delivered" alert has come, and is back before the player taps Retry.
TEST_F(OwedChatJourney, RetryAfterTheConnectionIsBackSendsOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.network().setOffline(true);
  anna.phone.wait(90s);
  anna.phone.network().setOffline(false);
  anna.phone.network().mend();
  anna.phone.wait(5s);
  ASSERT_NE(anna.phone.alert(), nullptr);
  anna.phone.answerAlert(0);
  anna.phone.wait(5s);
  expectBothShow("Hello");
}

// The connection goes just as Send is tapped and comes back a moment later; or the phone sleeps for a week,
// past the ticket's life, with the message owed.
TEST_F(OwedChatJourney, ABlinkAsSendIsTappedLosesNothing) {
  sitDown();
  anna.openChat();
  anna.phone.network().setOffline(true);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  anna.phone.wait(3s);
  anna.phone.network().setOffline(false);
  anna.phone.wait(30s);
  expectBothShow("Hello");
}

TEST_F(OwedChatJourney, AWeekAsleepWithAMessageOwedSendsItOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  anna.phone.wait(6s);
  anna.phone.network().mend();
  anna.phone.leaveFor(std::chrono::days(8) + 1h);
  anna.phone.wait(70s);
  expectBothShow("Hello");
}

// A close and a start at once after Send, whose first sending is lost on its way or its reply on the way
// back: the journal sends it after the start, and each phone shows it once.
class CloseAfterSend : public OwedChatJourney, public testing::WithParamInterface<bool> {};

TEST_P(CloseAfterSend, TheMessageGoesAfterTheStartAndShowsOnce) {
  const bool isReplyLost = GetParam();
  sitDown();
  anna.openChat();
  if (isReplyLost) {
    anna.phone.network().dropReply("sendChat");
  } else {
    anna.phone.network().dropRequest("sendChat");
  }
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  restart(anna.phone);
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.wait(70s);
  expectBothShow("Hello");
  EXPECT_EQ(keysSent().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(, CloseAfterSend, testing::Bool(),
                         [](const auto& info) { return info.param ? "ReplyLost" : "RequestLost"; });

// After the start, a message written while the one owed from before the close has not gone yet: both go, in
// the order written, once each.
TEST_F(OwedChatJourney, AMessageWrittenAfterAStartGoesAfterTheOneOwed) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "First");
  anna.phone.tap("bSend");
  restart(anna.phone);
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.network().mend();
  anna.say("Second");
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: First", "me: Second"));
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: First", "them: Second"));
}

// Two messages owed in one match across a second close: the journal sends them after the start one at a time,
// in the order written.
TEST_F(OwedChatJourney, TwoMessagesOwedInOneMatchGoInOrderAfterAClose) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "First");
  anna.phone.tap("bSend");
  restart(anna.phone);
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.fill("chatBox", "Second");
  anna.phone.tap("bSend");
  anna.phone.wait(1s);
  ASSERT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 2);
  restart(anna.phone);
  anna.phone.waitForLobby();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: First", "them: Second"));
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.waitForAnswers();
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: First", "me: Second"));
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
}

// Messages owed in two matches at once across a close: each goes once, into its own match.
TEST_F(OwedChatJourney, MessagesOwedInTwoMatchesEachGoOnce) {
  sitDown();
  const Account cas = newPlayer("Cas");
  const std::string otherRoom = arrange(cas, annasAccount, {});
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  sendAndLeave("To Bo");
  anna.enter("btnOpponentTurn");
  anna.openChat();
  anna.phone.fill("chatBox", "To Cas");
  anna.phone.tap("bSend");
  restart(anna.phone);
  anna.phone.waitForLobby();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  const auto texts = [&](const Account& reader, const std::string& room) {
    std::vector<std::string> seen;
    const services::Reply reply = world().run(reader, services::Action::ResumeChatRoom, {{"roomid", room}});
    ChatLog log(anna.phone.app.settings.chatPassPhrase);
    for (const base::Field& record : reply.results()["chats"].list()) {
      if (const auto message = log.read(record)) seen.push_back(message->text);
    }
    return seen;
  };
  EXPECT_THAT(texts(bosAccount, roomId), ElementsAre("To Bo"));
  EXPECT_THAT(texts(cas, otherRoom), ElementsAre("To Cas"));
  EXPECT_EQ(anna.phone.alert(), nullptr);
}

// Anna's tablet writes while her phone's message is still owed: each of the three shows both once, in the
// one order that the services stored them in.
TEST_F(OwedChatJourney, TheOtherPhoneWritingMeanwhileShowsEachOnceInOneOrder) {
  sitDown();
  Contender tablet{phoneOf(annasAccount, {.seed = 2})};
  tablet.refusePushes();
  tablet.enter("btnYourTurn");
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "From the phone");
  anna.phone.tap("bSend");
  anna.phone.wait(6s);
  tablet.openChat();
  tablet.say("From the tablet");
  anna.phone.network().mend();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  tablet.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  const std::vector<std::string> shown = anna.bubbles();
  EXPECT_THAT(shown, testing::UnorderedElementsAre("me: From the phone", "me: From the tablet"));
  EXPECT_EQ(tablet.bubbles(), shown);
  bo.openChat();
  bo.phone.waitForAnswers();
  std::vector<std::string> mine;
  for (const std::string& line : bo.bubbles())
    mine.push_back("me" + line.substr(line.find(':')));
  EXPECT_EQ(mine, shown);
}

// The opponent resigns while Anna's message is owed, with Anna at the table or already in the lobby: the
// message still goes, once, with no alert of its own.
class ResignedMeanwhile : public OwedChatJourney, public testing::WithParamInterface<bool> {};

TEST_P(ResignedMeanwhile, TheMessageOwedGoesOnceWithoutAlert) {
  const bool isInLobby = GetParam();
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  if (isInLobby) {
    sendAndLeave("Good game");
  } else {
    anna.phone.fill("chatBox", "Good game");
    anna.phone.tap("bSend");
  }
  anna.phone.wait(6s);
  resignGame(world(), bosAccount, roomId);
  anna.phone.wait(5s);
  anna.phone.network().mend();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  // At the table the resignation is told; nothing of the message is.
  const engine::Alert* alert = anna.phone.alert();
  EXPECT_TRUE(alert == nullptr || alert->message != anna.phone.t().messages.notDelivered);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(keysSent().size(), 1U);
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(, ResignedMeanwhile, testing::Bool(),
                         [](const auto& info) { return info.param ? "InTheLobby" : "AtTheTable"; });

// A reinstall right after Send, whose reply was lost: the new game holds no journal, and the message that the
// services stored shows once, as Anna's own, with an empty box.
TEST_F(OwedChatJourney, AReinstallAfterALostReplyShowsTheMessageOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropReply("sendChat");
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  anna.phone.waitForRequests("sendChat");
  anna.phone.exit();
  Contender again{phoneOf(annasAccount, {.seed = 3})};
  again.refusePushes();
  again.phone.waitForLobby();
  again.enter("btnYourTurn");
  again.openChat();
  again.phone.wait(70s);
  again.phone.waitForAnswers();
  EXPECT_EQ(again.phone.app.headerBar->chatDraft(), "");
  EXPECT_THAT(again.bubbles(), ElementsAre("me: Hello"));
  EXPECT_EQ(again.requests("sendChat").size(), 0U);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Hello"));
}

// Both matches' messages given up at their alerts, the second's with its chat open: each match's box gets
// back its own words, and sent again each goes once, into its own match.
TEST_F(OwedChatJourney, WordsGivenUpInTwoMatchesGoBackEachToItsOwnBox) {
  sitDown();
  const Account cas = newPlayer("Cas");
  const std::string otherRoom = arrange(cas, annasAccount, {});
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  sendAndLeave("To Bo");
  anna.enter("btnOpponentTurn");
  anna.openChat();
  anna.phone.fill("chatBox", "To Cas");
  anna.phone.tap("bSend");
  for (int alerts = 0; alerts < 2; ++alerts) {
    const engine::Alert alert = anna.phone.waitForAlert(2min);
    ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
    anna.phone.answerAlert(alert.cancelIndex());
  }
  anna.phone.network().mend();
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "To Cas");
  anna.phone.tap("bSend");
  anna.phone.wait(2s);
  anna.phone.waitForAnswers();
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: To Cas"));
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForState(GameState::OnlineMatch);
  anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  anna.openChat();
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "To Bo");
  anna.phone.tap("bSend");
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(keysSent().size(), 2U);
  EXPECT_EQ(anna.phone.alert(), nullptr);
  expectBothShow("To Bo");
  const services::Reply reply = world().run(cas, services::Action::ResumeChatRoom, {{"roomid", otherRoom}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
}

// Words typed while the message is on its way stay in the box, and Send does nothing with them; given up, the
// message's words come back before them, and what then goes is the one message of both.
TEST_F(OwedChatJourney, WordsTypedMeanwhileFollowThoseGivenBack) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  anna.phone.wait(1s);
  anna.phone.fill("chatBox", "there");
  anna.phone.tap("bSend");
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "there");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello there");
  anna.phone.network().mend();
  anna.phone.tap("bSend");
  anna.phone.wait(70s);
  expectBothShow("Hello there");
}

// The services store Anna's message, but no reply reaches her phone, which goes on sending it under its key
// while her tablet writes on, more than a few score messages in the hour. The phone's message must still be
// stored once when its answers at last come through, for the journal keeps it for days.
TEST_F(OwedChatJourney, AMessageOwedWhileTheTabletWritesOnIsStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropReply("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  const ChatLog log(anna.phone.app.settings.chatPassPhrase);
  for (int written = 0; written < 70; ++written) {
    world().runAsPhone(annasAccount, services::Action::SendChat,
                       {{"roomid", roomId}, {"chat", log.encipher(fmt::format("Tablet {}", written))}});
    anna.phone.wait(7s);
  }
  anna.phone.wait(90min);
  anna.phone.network().mend();
  anna.phone.answerAlert(0);
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  int stored = 0;
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  for (const base::Field& record : reply.results()["chats"].list()) {
    const auto message = log.read(record);
    if (message && message->text == "Hello") ++stored;
  }
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(keysSent().size(), 1U);
}

// The same when the phone, its message stored but unanswered, lies a month asleep and offline: awake, it must
// not have the message stored again.
TEST_F(OwedChatJourney, AMessageOwedThroughAMonthAsleepIsStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropReply("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.network().setOffline(true);
  anna.phone.leaveFor(std::chrono::days(31));
  anna.phone.network().setOffline(false);
  anna.phone.network().mend();
  anna.phone.wait(70s);
  if (anna.phone.alert() != nullptr) anna.phone.answerAlert(0);
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  // The test's own tickets have long expired: Bo's phone, which signs in again, reads the chat.
  bo.phone.waitForAnswers();
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Hello"));
}

// The same with a message that never reached the services, the game left open or closed and started again
// after the month: it goes, at Retry or at the start, for its mark keeps it from being stored twice however
// late it comes, and what she writes next goes after it.
class NeverStoredThroughAMonthAsleep : public OwedChatJourney, public testing::WithParamInterface<bool> {};

TEST_P(NeverStoredThroughAMonthAsleep, GoesAndSoDoesTheNext) {
  const bool isRestarted = GetParam();
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.network().setOffline(true);
  if (isRestarted) {
    world().timeline().skip(std::chrono::days(31));
    anna.phone.network().setOffline(false);
    anna.phone.network().mend();
    restart(anna.phone);
    anna.phone.waitForLobby();
    anna.enter("btnYourTurn");
    anna.openChat();
  } else {
    anna.phone.leaveFor(std::chrono::days(31));
    anna.phone.network().setOffline(false);
    anna.phone.network().mend();
    anna.phone.wait(5s);
    ASSERT_NE(anna.phone.alert(), nullptr);
    anna.phone.answerAlert(0);
  }
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  if (anna.phone.alert() != nullptr) anna.phone.answerAlert(0);
  anna.say("Still there?");
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  bo.phone.waitForAnswers();
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Hello", "them: Still there?"));
}

INSTANTIATE_TEST_SUITE_P(, NeverStoredThroughAMonthAsleep, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterARestart" : "WithTheGameOpen"; });

// The services store the message but its replies are lost, and Anna gives it up and sends other words: both
// are stored, and her chat, opened again, shows both as Bo's does, the first no longer as undelivered.
TEST_F(OwedChatJourney, AMessageGivenUpThoughStoredShowsBesideTheWordsSentInstead) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropReply("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  ASSERT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello");
  anna.phone.network().mend();
  anna.say("Hi Bo");
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForState(GameState::OnlineMatch);
  anna.openChat();
  anna.phone.waitForAnswers();
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: Hello", "me: Hi Bo"));
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Hello", "them: Hi Bo"));
}

// Given up for want of a connection, then the game closed and started again: the box is empty, and nothing
// of the message goes.
TEST_F(OwedChatJourney, AMessageGivenUpIsDroppedAtAClose) {
  sitDown();
  anna.openChat();
  anna.phone.network().setOffline(true);
  anna.say("Hello");
  anna.phone.waitForAlert(2min);
  ASSERT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello");
  restart(anna.phone);
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.wait(2min);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(anna.requests("sendChat").size(), 0U);
  EXPECT_THAT(anna.bubbles(), ElementsAre());
  EXPECT_EQ(stored().players[1].unreadChats, 0);
}

// Anna signs out from the lobby, lends her phone to Carl, who signs in and out, and comes back.
class SignOutJourney : public OwedChatJourney {
 protected:
  void signOutInSettings() {
    Phone& phone = anna.phone;
    phone.wait(2s);
    if (phone.sees("btnHelpClose")) phone.tap("btnHelpClose");
    phone.waitForLiveLobby();
    phone.tap("btnSetting");
    phone.arriveAt(GameState::SettingsMenu);
    phone.tap("btnLoginQuillori");
    phone.waitForState(GameState::AccountMenu);
  }

  void signInAsGuest() {
    Phone& phone = anna.phone;
    phone.waitForAccountMenu();
    const auto logins = [&phone] {
      return phone.network().count("loginWithCustomID") + phone.network().count("loginWithIOSDeviceID");
    };
    const int before = logins();
    phone.tap("bLoginGameCentre");
    phone.waitFor([&] { return phone.sees("sheetConfirm") || logins() > before; });
    if (phone.sees("sheetConfirm")) phone.tap("sheetConfirm");
    phone.waitForLobby();
  }
};

// With a message not yet stored at the sign-out: it goes once, under her own ticket, also when that ticket
// has expired meanwhile.
class SignOutWithAMessageOwed : public SignOutJourney, public testing::WithParamInterface<bool> {};

TEST_P(SignOutWithAMessageOwed, ItGoesOnceAndShowsOnBothPhones) {
  const bool isWeekAsleep = GetParam();
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  sendAndLeave("Before I go");
  signOutInSettings();
  world().newAccount("carl", "secret3");
  anna.phone.waitForAccountMenu();
  anna.phone.signIn("carl", "secret3");
  anna.phone.waitForLobby();
  if (isWeekAsleep) world().timeline().skip(std::chrono::days(8) + 1h);
  anna.phone.network().mend();
  anna.phone.wait(2min);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  signOutInSettings();
  signInAsGuest();
  anna.phone.wait(70s);
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.wait(5s);
  expectBothShow("Before I go");
  EXPECT_EQ(keysSent().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(, SignOutWithAMessageOwed, testing::Bool(),
                         [](const auto& info) { return info.param ? "TicketExpired" : "TicketGood"; });

// A message given up in the lobby, then a sign-out, Carl in and out, and Anna back: its words are gone with
// the sign-out, and nothing of it goes.
TEST_F(SignOutJourney, AMessageGivenUpIsDroppedAtTheSignOut) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  sendAndLeave("Lost one");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  anna.phone.network().mend();
  const std::size_t sent = anna.requests("sendChat").size();
  signOutInSettings();
  world().newAccount("carl", "secret3");
  anna.phone.waitForAccountMenu();
  anna.phone.signIn("carl", "secret3");
  anna.phone.waitForLobby();
  anna.phone.wait(70s);
  signOutInSettings();
  signInAsGuest();
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(anna.requests("sendChat").size(), sent);
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_THAT(anna.bubbles(), ElementsAre());
}

// Back from the chat to the table and into it again, with the message before still on its way.
void reopenChat(Contender& player) {
  player.phone.key(engine::Key::Back);
  player.phone.waitForState(GameState::OnlineMatch);
  player.openChat();
}

// Three messages on their way in one match, one of them the longest the box takes, in emoji, across a leave
// from the chat and a close: each goes once, in the order written, and the box is empty.
TEST_F(OwedChatJourney, ThreeMessagesOwedAcrossALeaveAndACloseGoInOrder) {
  std::string longest;
  for (int character = 0; character < anna.phone.app.settings.chatCharacters; ++character)
    longest += "\U0001F600";
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "One");
  anna.phone.tap("bSend");
  reopenChat(anna);
  anna.phone.fill("chatBox", longest);
  anna.phone.tap("bSend");
  reopenChat(anna);
  anna.phone.fill("chatBox", "Three");
  anna.phone.tap("bSend");
  anna.phone.wait(1s);
  ASSERT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 3);
  restart(anna.phone);
  anna.phone.network().mend();
  anna.phone.waitForLobby();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(keysSent().size(), 3U);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: One", "them: " + longest, "them: Three"));
  anna.enter("btnYourTurn");
  anna.openChat();
  anna.phone.waitForAnswers();
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: One", "me: " + longest, "me: Three"));
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
}

// The "not delivered" alert comes for the first of two messages in one match, the second written in the chat
// opened again; the connection goes and comes back before Retry: both go once, in order, and nothing stays.
TEST_F(OwedChatJourney, RetryWithASecondMessageQueuedSendsBothInOrder) {
  const engine::Alert alert = twoMessagesUntilTheAlert();
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.network().setOffline(true);
  anna.phone.wait(90s);
  anna.phone.network().setOffline(false);
  anna.phone.network().mend();
  anna.phone.wait(5s);
  for (int alerts = 0; alerts < 2 && anna.phone.alert() != nullptr; ++alerts) {
    anna.phone.answerAlert(0);
    anna.phone.wait(5s);
  }
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(keysSent().size(), 2U);
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: First", "me: Second"));
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: First", "them: Second"));
}

// Anna ends the match herself, at the table, while her message is on its way: nothing of the message is told,
// it goes at most once, and the journal keeps nothing of it.
TEST_F(OwedChatJourney, AMessageOwedWhenThePlayerResignsLeavesNothingBehind) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Sorry, must go");
  anna.phone.tap("bSend");
  anna.phone.wait(2s);
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForState(GameState::OnlineMatch);
  anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
  anna.phone.tap("btnResign");
  anna.phone.answerAlert(0);
  anna.phone.waitForLobby();
  anna.phone.network().mend();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  const engine::Alert* alert = anna.phone.alert();
  EXPECT_TRUE(alert == nullptr || alert->message != anna.phone.t().messages.notDelivered);
  EXPECT_LE(keysSent().size(), 1U);
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 0);
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_LE(reply.results()["chats"].list().size(), 1U);
}

// Anna's phone and tablet each have a message on its way in the one match: each phone shows both once, in the
// one order the services stored them in, and Bo sees two.
TEST_F(OwedChatJourney, BothPhonesOwingInOneMatchShowEachOnce) {
  sitDown();
  Contender tablet{phoneOf(annasAccount, {.seed = 2})};
  tablet.refusePushes();
  tablet.enter("btnYourTurn");
  anna.openChat();
  tablet.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  tablet.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "From the phone");
  anna.phone.tap("bSend");
  tablet.phone.fill("chatBox", "From the tablet");
  tablet.phone.tap("bSend");
  anna.phone.wait(6s);
  restart(tablet.phone);
  tablet.phone.network().mend();
  anna.phone.network().mend();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  tablet.phone.waitForAnswers();
  tablet.phone.waitForLobby();
  tablet.enter("btnYourTurn");
  tablet.openChat();
  tablet.phone.waitForAnswers();
  anna.phone.wait(70s);
  if (anna.phone.alert() != nullptr) anna.phone.answerAlert(0);
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  const std::vector<std::string> shown = anna.bubbles();
  EXPECT_THAT(shown, testing::UnorderedElementsAre("me: From the phone", "me: From the tablet"));
  EXPECT_EQ(tablet.bubbles(), shown);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_EQ(bo.bubbles().size(), 2U);
}

// A week asleep with two messages owed in one match and the chat open: both go once, in order.
TEST_F(OwedChatJourney, AWeekAsleepWithTwoMessagesOwedAndTheChatOpen) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "First");
  anna.phone.tap("bSend");
  anna.phone.wait(1s);
  reopenChat(anna);
  anna.phone.fill("chatBox", "Second");
  anna.phone.tap("bSend");
  anna.phone.wait(6s);
  anna.phone.network().mend();
  anna.phone.leaveFor(std::chrono::days(8) + 1h);
  anna.phone.wait(70s);
  if (anna.phone.alert() != nullptr) anna.phone.answerAlert(0);
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: First", "me: Second"));
  EXPECT_EQ(keysSent().size(), 2U);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: First", "them: Second"));
}

// Bo resigns while Anna's message is at the services and its answer on its way back: it is stored once, and
// nothing of it stays on her phone.
TEST_F(OwedChatJourney, TheOpponentResigningAsTheMessageGoesLeavesItStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().holdReply("sendChat");
  anna.phone.fill("chatBox", "Good game");
  anna.phone.tap("bSend");
  anna.phone.waitForRequests("sendChat");
  resignGame(world(), bosAccount, roomId);
  anna.phone.wait(2s);
  anna.phone.network().release();
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  const engine::Alert* alert = anna.phone.alert();
  EXPECT_TRUE(alert == nullptr || alert->message != anna.phone.t().messages.notDelivered);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 0);
  EXPECT_EQ(keysSent().size(), 1U);
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
}

// A video's reward owed, then as many chat messages on their way as the journal holds, and a close: the
// reward is not pushed out by the words, and once the connection is back it is paid once.
TEST_F(OwedChatJourney, ChatMessagesBeyondTheJournalsBoundDoNotCrowdOutAReward) {
  sitDown();
  anna.phone.network().dropRequest("addCoinsForCBVideoRewards", engine::kForever);
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.app.journal->owe(Owed::VideoReward, services::Action::PayRewardedVideo, {});
  anna.openChat();
  for (std::size_t written = 0; written < Journal::kMaxMessages; ++written) {
    while (anna.phone.alert() != nullptr)
      anna.phone.answerAlert(0);
    anna.phone.fill("chatBox", fmt::format("Message {}", written));
    anna.phone.tap("bSend");
    reopenChat(anna);
  }
  ASSERT_EQ(anna.phone.app.journal->debts().size(), Journal::kMaxMessages + 1);
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::VideoReward, &Debt::purpose), 1);
  // A close ends the sends on their way: what is owed now is what the journal holds.
  restart(anna.phone);
  anna.phone.network().mend();
  anna.phone.waitForLobby();
  for (int round = 0; round < 10; ++round) {
    anna.phone.wait(70s);
    while (anna.phone.alert() != nullptr)
      anna.phone.answerAlert(0);
  }
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.storedCoins(world()), rules::coins::kNewAccount + rules::coins::kRewardedVideo);
}

// Anna's message is on its way as she plays the finish that wins the match: the win's reward is paid, the
// message is stored once, and nothing of it stays.
TEST_F(OwedChatJourney, AMessageOwedAtTheWinningFinishGoesOnceBesideTheReward) {
  sitDown({.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
          [](rules::Room& room) { room.players[1].hasFinished = true; });
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Well played");
  anna.phone.tap("bSend");
  anna.phone.wait(1s);
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForState(GameState::OnlineMatch);
  ASSERT_TRUE(anna.waitForTurn());
  anna.finish();
  anna.collectReward();
  anna.phone.network().mend();
  for (int round = 0; round < 3; ++round) {
    anna.phone.wait(70s);
    if (anna.phone.alert() != nullptr && anna.phone.alert()->message == anna.phone.t().messages.notDelivered)
      anna.phone.answerAlert(0);
  }
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.storedCoins(world()), rules::coins::kNewAccount + rules::coins::kOnlineWin);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 0);
  EXPECT_EQ(keysSent().size(), 1U);
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
}

// More messages owed in one match than the services take at once from a writer: the journal sends them after
// the start at the pace allowed, each once and in the order written, with the chat open and no alert.
TEST_F(OwedChatJourney, MoreMessagesOwedThanTheServicesTakeAtOnceAllGoInOrder) {
  constexpr int kWritten = 25;
  sitDown();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.openChat();
  std::vector<std::string> expected;
  for (int written = 0; written < kWritten; ++written) {
    while (anna.phone.alert() != nullptr)
      anna.phone.answerAlert(0);
    anna.phone.fill("chatBox", fmt::format("Message {}", written));
    anna.phone.tap("bSend");
    reopenChat(anna);
    expected.push_back(fmt::format("them: Message {}", written));
  }
  restart(anna.phone);
  anna.phone.network().mend();
  anna.phone.waitForLobby();
  anna.enter("btnYourTurn");
  anna.openChat();
  for (int round = 0; round < 6; ++round)
    anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 0);
  EXPECT_EQ(anna.bubbles().size(), static_cast<std::size_t>(kWritten));
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_EQ(bo.bubbles(), expected);
}

// Anna's tablet has used up what the services take at once from her when her phone sends: the message is not
// lost, and goes once when they take it again.
TEST_F(OwedChatJourney, AMessageSentPastTheServicesPaceGoesOnceLater) {
  sitDown();
  anna.openChat();
  const ChatLog log(anna.phone.app.settings.chatPassPhrase);
  for (int written = 0; written < 20; ++written) {
    world().runAsPhone(annasAccount, services::Action::SendChat,
                       {{"roomid", roomId}, {"chat", log.encipher(fmt::format("Tablet {}", written))}});
  }
  anna.phone.fill("chatBox", "From the phone");
  anna.phone.tap("bSend");
  for (int round = 0; round < 3; ++round) {
    anna.phone.wait(70s);
    if (anna.phone.alert() != nullptr) anna.phone.answerAlert(0);
  }
  anna.phone.waitForAnswers();
  int stored = 0;
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  for (const base::Field& record : reply.results()["chats"].list()) {
    const auto message = log.read(record);
    if (message && message->text == "From the phone") ++stored;
  }
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(anna.phone.alert(), nullptr);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
}

// Two messages on their way in one match, the second written in the chat opened again, and Anna gives up at
// the alert: her words come back in the order written, and sent again they show once on each phone.
TEST_F(OwedChatJourney, TwoMessagesGivenUpComeBackInOrderAndGoOnce) {
  const engine::Alert alert = twoMessagesUntilTheAlert();
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  anna.phone.wait(1s);
  while (anna.phone.alert() != nullptr)
    anna.phone.answerAlert(anna.phone.alert()->cancelIndex());
  ASSERT_EQ(anna.phone.app.headerBar->chatDraft(), "First Second");
  anna.phone.network().mend();
  anna.phone.tap("bSend");
  anna.phone.wait(70s);
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 0);
  expectBothShow("First Second");
}

// As many messages on their way in one match as the journal holds, one more, and a close: the one more is not
// taken, and its words stay in the box; each of the others goes once the connection is back, the first
// written as well as the last, in order.
TEST_F(OwedChatJourney, MessagesBeyondTheJournalsBoundAllGo) {
  sitDown();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.openChat();
  std::vector<std::string> expected;
  for (std::size_t written = 0; written < Journal::kMaxMessages; ++written) {
    while (anna.phone.alert() != nullptr)
      anna.phone.answerAlert(0);
    anna.phone.fill("chatBox", fmt::format("Message {}", written));
    anna.phone.tap("bSend");
    reopenChat(anna);
    expected.push_back(fmt::format("them: Message {}", written));
  }
  while (anna.phone.alert() != nullptr)
    anna.phone.answerAlert(0);
  anna.phone.fill("chatBox", "One more");
  anna.phone.tap("bSend");
  EXPECT_EQ(anna.phone.waitForAlert(10s).message, anna.phone.t().messages.notDelivered);
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "One more");
  anna.phone.answerAlert();
  restart(anna.phone);
  anna.phone.network().mend();
  anna.phone.waitForLobby();
  for (int round = 0; round < 6; ++round)
    anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_EQ(bo.bubbles(), expected);
}

// As many messages as the journal holds, on their way in one match and all given up at the alert: their words
// wait in that match's box, and nothing is on its way. A message in another match, the connection back, goes.
TEST_F(OwedChatJourney, MessagesGivenUpInOneMatchLeaveRoomForAnother) {
  sitDown();
  const Account cas = newPlayer("Cas");
  const std::string otherRoom = arrange(cas, annasAccount, {});
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.openChat();
  for (std::size_t written = 0; written < Journal::kMaxMessages; ++written) {
    while (anna.phone.alert() != nullptr)
      anna.phone.answerAlert(0);
    anna.phone.fill("chatBox", fmt::format("M{}", written));
    anna.phone.tap("bSend");
    reopenChat(anna);
  }
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  anna.phone.waitForAnswers();
  ASSERT_EQ(anna.phone.alert(), nullptr);
  ASSERT_EQ(
      std::ranges::count_if(anna.phone.app.journal->debts(),
                            [](const Debt& debt) { return debt.purpose == Owed::ChatMessage && !debt.held; }),
      0);
  anna.phone.network().mend();
  anna.phone.key(engine::Key::Back);
  anna.phone.waitForState(GameState::OnlineMatch);
  anna.phone.waitFor([&] { return anna.table().gates.headerButtons.isOpen(); });
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForLobby();
  anna.enter("btnOpponentTurn");
  anna.openChat();
  anna.phone.fill("chatBox", "To Cas");
  anna.phone.tap("bSend");
  anna.phone.wait(2s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert() ? anna.phone.alert()->message : "", "");
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: To Cas"));
  const services::Reply reply = world().run(cas, services::Action::ResumeChatRoom, {{"roomid", otherRoom}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
}

// The services store the message, and their answer cannot be read, as a whole or its words: the words come
// back to the box, and sent again unchanged they go under the message's key, stored once.
class UnreadableChatAnswer : public OwedChatJourney, public testing::WithParamInterface<bool> {};

TEST_P(UnreadableChatAnswer, TheMessageSentAgainIsStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().tamper([isDone = false, isWordsOnly = GetParam()](
                                  const engine::HttpRequest& request, engine::HttpResponse& reply) mutable {
    if (isDone || request.body.find("sendChat") == std::string::npos) return;
    isDone = true;
    base::Json body = base::parseJson(reply.body);
    if (isWordsOnly) {
      body["data"]["Results"]["text"] = 5;
    } else {
      body["data"]["Results"] = "garbled";
    }
    reply.body = body.dump();
  });
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  anna.phone.wait(2s);
  anna.phone.waitForAnswers();
  for (int alerts = 0; alerts < 3 && anna.phone.alert() != nullptr; ++alerts) {
    anna.phone.answerAlert(anna.phone.alert()->cancelIndex());
    anna.phone.waitForAnswers();
  }
  if (anna.phone.app.headerBar->chatDraft() == "Hello") {
    anna.phone.tap("bSend");
    anna.phone.wait(2s);
    anna.phone.waitForAnswers();
  }
  EXPECT_EQ(keysSent().size(), 1U) << "the words go again under the key of the message whose answer was lost";
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
  expectBothShow("Hello");
}

// Every answer to the message cannot be read until the player is told. Retry once the answers are good sends
// it under its own key; Cancel gives the words back once, and sent again they go under that key. Stored once.
class UnreadableEveryTime : public OwedChatJourney, public testing::WithParamInterface<bool> {};

TEST_P(UnreadableEveryTime, TheMessageIsStoredOnceUnderItsKey) {
  const bool isCancel = GetParam();
  sitDown();
  anna.openChat();
  auto isGarbling = std::make_shared<bool>(true);
  anna.phone.network().tamper([isGarbling](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (!*isGarbling || request.body.find("sendChat") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"] = "garbled";
    reply.body = body.dump();
  });
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(5min);
  EXPECT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  *isGarbling = false;
  anna.phone.answerAlert(isCancel ? alert.cancelIndex() : 0);
  anna.phone.wait(2s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert() ? anna.phone.alert()->message : "", "");
  if (isCancel) {
    EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "Hello") << "the words come back to the box once";
    anna.phone.tap("bSend");
    anna.phone.wait(2s);
    anna.phone.waitForAnswers();
  }
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(keysSent().size(), 1U) << "every sending goes under the message's one key";
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
  expectBothShow("Hello");
}

// Two messages queued in one match, and the answer to the second alone cannot be read, once: both go in
// order, each under its own key, and each is stored once.
TEST_F(OwedChatJourney, AnUnreadableAnswerToTheSecondQueuedKeepsTheOrder) {
  sitDown();
  anna.openChat();
  auto garbled = std::make_shared<int>(0);
  anna.phone.network().tamper([garbled](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.body.find("sendChat") == std::string::npos || ++*garbled != 2) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"] = "garbled";
    reply.body = body.dump();
  });
  anna.phone.network().setOffline(true);
  anna.phone.fill("chatBox", "First");
  anna.phone.tap("bSend");
  anna.phone.wait(1s);
  reopenChat(anna);
  anna.phone.fill("chatBox", "Second");
  anna.phone.tap("bSend");
  anna.phone.network().setOffline(false);
  anna.phone.wait(5s);
  for (int alerts = 0; alerts < 3 && anna.phone.alert() != nullptr; ++alerts) {
    anna.phone.answerAlert(0);
    anna.phone.wait(5s);
  }
  anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert() ? anna.phone.alert()->message : "", "");
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  ASSERT_EQ(*garbled, 3) << "the second answer was garbled, and the second message went again";
  EXPECT_EQ(keysSent().size(), 2U);
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: First", "me: Second"));
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 2U);
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: First", "them: Second"));
}

// A message owed across a close, sent by the journal's own round with no chat open, and its answer cannot be
// read: the services hold it, so it is stored once, nothing is left owed and nothing is told.
TEST_F(OwedChatJourney, AnUnreadableAnswerToTheJournalsOwnRoundLeavesItStoredOnce) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat");
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  restart(anna.phone);
  auto garbled = std::make_shared<int>(0);
  anna.phone.network().tamper([garbled](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.body.find("sendChat") == std::string::npos || ++*garbled != 1) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"] = "garbled";
    reply.body = body.dump();
  });
  anna.phone.waitForLobby();
  for (int round = 0; round < 4; ++round)
    anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  ASSERT_GE(*garbled, 1) << "the journal's round sent the message owed";
  EXPECT_EQ(anna.phone.alert() ? anna.phone.alert()->message : "", "");
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 0);
  EXPECT_EQ(keysSent().size(), 1U);
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
}

// As many messages as the journal holds, given up in one match; the connection back, one more is written
// there after the words given back: nothing is told, nothing stays owed, and all the words are stored once.
TEST_F(OwedChatJourney, OneMoreAfterAFullJournalGivenUpInOneMatchSendsAllTheWords) {
  sitDown();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.openChat();
  for (std::size_t written = 0; written < Journal::kMaxMessages; ++written) {
    while (anna.phone.alert() != nullptr)
      anna.phone.answerAlert(0);
    anna.phone.fill("chatBox", fmt::format("M{}", written));
    anna.phone.tap("bSend");
    reopenChat(anna);
  }
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.answerAlert(alert.cancelIndex());
  anna.phone.waitForAnswers();
  anna.phone.network().mend();
  const std::string givenBack = anna.phone.app.headerBar->chatDraft();
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose),
            Journal::kMaxMessages)
      << givenBack;
  anna.phone.fill("chatBox", givenBack.empty() ? "One more" : givenBack + " One more");
  anna.phone.tap("bSend");
  for (int round = 0; round < 4; ++round)
    anna.phone.wait(70s);
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.alert() ? anna.phone.alert()->message : "", "");
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  EXPECT_EQ(std::ranges::count(anna.phone.app.journal->debts(), Owed::ChatMessage, &Debt::purpose), 0);
  const services::Reply reply =
      world().run(bosAccount, services::Action::ResumeChatRoom, {{"roomid", roomId}});
  EXPECT_EQ(reply.results()["chats"].list().size(), 1U);
  EXPECT_THAT(givenBack, testing::HasSubstr("M0"));
  EXPECT_THAT(givenBack, testing::HasSubstr(fmt::format("M{}", Journal::kMaxMessages - 1)));
}

INSTANTIATE_TEST_SUITE_P(, UnreadableEveryTime, testing::Bool(),
                         [](const auto& info) { return info.param ? "Cancel" : "Retry"; });

INSTANTIATE_TEST_SUITE_P(, UnreadableChatAnswer, testing::Bool(),
                         [](const auto& info) { return info.param ? "ItsWords" : "AsAWhole"; });

}  // namespace
}  // namespace quillori::test
