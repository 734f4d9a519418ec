#include "app/HeaderBar.hpp"
#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using testing::ElementsAre;

using OwedChatJourney = MatchJourney;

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

}  // namespace
}  // namespace quillori::test
