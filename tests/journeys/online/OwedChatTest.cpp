#include <set>

#include "app/HeaderBar.hpp"
#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using testing::ElementsAre;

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

  /// The keys that Anna's sendings of chat messages went under, each once.
  std::set<std::string> keysSent() const {
    std::set<std::string> keys;
    for (const Network::Record& record : anna.requests("sendChat")) {
      keys.insert(record.request.headers.at("Idempotency-Key"));
    }
    return keys;
  }
};

// The alert stays up while the journal, a minute on, sends the same message by itself and the services store
// it. Cancel then gives up what is no longer under way: its words must not come back to be sent a second
// time.
TEST_F(OwedChatJourney, AMessageStoredBehindTheAlertIsNotGivenBack) {
  sitDown();
  anna.openChat();
  anna.phone.network().dropRequest("sendChat", engine::kForever);
  anna.phone.fill("chatBox", "Hello");
  anna.phone.tap("bSend");
  const engine::Alert alert = anna.phone.waitForAlert(2min);
  ASSERT_EQ(alert.message, anna.phone.t().messages.notDelivered);
  anna.phone.network().mend();
  bo.phone.waitFor([&] { return bo.badge() == "1"; }, 2min);
  anna.phone.answerAlert(alert.cancelIndex());
  anna.phone.waitForAnswers();
  EXPECT_EQ(anna.phone.app.headerBar->chatDraft(), "");
  // What the player then does with the box: sends whatever it holds.
  if (!anna.phone.app.headerBar->chatDraft().empty()) {
    anna.phone.tap("bSend");
    anna.phone.waitForAnswers();
  }
  anna.phone.wait(5s);
  anna.phone.waitForAnswers();
  EXPECT_THAT(anna.bubbles(), ElementsAre("me: Hello"));
  bo.openChat();
  bo.phone.waitForAnswers();
  EXPECT_THAT(bo.bubbles(), ElementsAre("them: Hello"));
}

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

}  // namespace
}  // namespace quillori::test
