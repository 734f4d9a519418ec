#include "Pupil.hpp"
#include "app/Journal.hpp"
#include "journeys/newgame/NewGameJourney.hpp"

namespace quillori::test {
namespace {

using TutorialChatJourney = NewGameJourney;

// The lesson's table has no match to write in: its chat button opens nothing, and nothing is written into the
// journal or sent, however often it is tapped and whatever the lesson does meanwhile.
TEST_F(TutorialChatJourney, TheChatButtonWritesNothing) {
  Phone& phone = guest("Anna");
  openCreateGame(phone);
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(phone.canReach("bHeaderChat"));
    phone.tap("bHeaderChat");
    phone.wait(2s);
    EXPECT_NE(phone.app.navigator().state(), GameState::MatchChat);
    if (pupil.waitForHint()) pupil.followHint();
  }
  phone.waitForAnswers();
  EXPECT_EQ(phone.network().count("sendChat") + phone.network().count("getUnreadCount") +
                phone.network().count("resumeChatRoom"),
            0);
  EXPECT_TRUE(std::ranges::none_of(phone.app.journal->debts(),
                                   [](const Debt& debt) { return debt.purpose == Owed::ChatMessage; }));
}

}  // namespace
}  // namespace quillori::test
