/*
 * Follows the help pages as a newcomer meets them over the lobby and as a player opens them during
 * a match. The tests turn pages by button, drag and tap, and read the page number after each step.
 * The record's needsHelp makes the pages come up by themselves; in a match the help button opens
 * them.
 */
#include "LobbyJourney.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {
namespace {

using HelpJourney = Journey;

TEST_F(HelpJourney, ANewcomerIsShownThePagesOnce) {
  Phone& phone = guest("Anna", {.record = [](PlayerRecord& record) { record.needsHelp = true; }});
  EXPECT_FALSE(phone.canReach("btnTutorial"));
  waitForHelp(phone);
  EXPECT_EQ(helpPageShown(phone), 1);
  EXPECT_FALSE(phone.sees("btnLeftHelp"));

  phone.tap("btnRightHelp");
  EXPECT_EQ(helpPageShown(phone), 2);
  // The finger goes 80 points down and only 5 to the left, yet this turns to the next page. The
  // plain tap after it turns back from 3 to 2.
  phone.drag(engine::Point{200, 300}, engine::Point{195, 380});
  EXPECT_EQ(helpPageShown(phone), 3);
  phone.tap(engine::Point{200, 300});
  EXPECT_EQ(helpPageShown(phone), 2);

  phone.tap("btnHelpClose");
  phone.waitUntilGone("helpImg");
  EXPECT_TRUE(phone.canReach("btnTutorial"));

  // Closing the pages counts as having seen them, so neither they nor the tutorial button return
  // after a restart.
  restart(phone);
  phone.waitForLobby();
  EXPECT_FALSE(phone.sees("BGHelp"));
  EXPECT_FALSE(phone.sees("btnTutorial"));
}

TEST_F(HelpJourney, TheBackKeyClosesThePagesOverTheLobbyAndAsksToLeaveTheTable) {
  Phone& phone = guest("Anna", {.record = [](PlayerRecord& record) { record.needsHelp = true; }});
  waitForHelp(phone);
  phone.key(engine::Key::Back);
  phone.waitUntilGone("helpImg");
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_TRUE(phone.canReach("btnTutorial"));

  // Over the table the pages are the table's own, and the key still asks whether to leave the match.
  TablePlayer player(phone, phone.app);
  player.startComputerMatch(RoomSketch{});
  phone.tap("btnHelp");
  waitForHelp(phone);
  phone.key(engine::Key::Back);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.leaveLosesMatch);
  phone.answerAlert(0);
  phone.waitForLobby();
  EXPECT_FALSE(phone.sees("helpImg"));
}

TEST_F(HelpJourney, TheLastPageAsksForARatingAndRecordsNothing) {
  Phone& phone = guest("Anna", {.record = [](PlayerRecord& record) { record.needsHelp = true; }});
  waitForHelp(phone);
  // Four turns lead from page 1 to page 5. The check before each turn makes sure that the rating
  // sheet does not come early; a change in the number of pages has to change this count.
  for (int turn = 0; turn < 4; ++turn) {
    EXPECT_TRUE(phone.engine().sheets().children().empty());
    phone.tap("btnRightHelp");
  }
  EXPECT_FALSE(phone.engine().sheets().children().empty());
  EXPECT_FALSE(phone.app.player.hasRated);
}

TEST_F(HelpJourney, AMatchOpensThemOnTheFirstPageEveryTime) {
  Phone& phone = guest();
  TablePlayer player(phone, phone.app);
  player.startComputerMatch(RoomSketch{});
  // The first round closes the pages on page 2, so the second shows that they open on page 1 again
  // instead of where they were left.
  for (int opening = 0; opening < 2; ++opening) {
    phone.tap("btnHelp");
    // Checked straight after the tap, before the pages have arrived: the table's buttons must be
    // shut from the first moment.
    EXPECT_FALSE(player.table().gates.tableButtons.isOpen());
    waitForHelp(phone);
    EXPECT_EQ(helpPageShown(phone), 1);
    EXPECT_FALSE(phone.canReach("bHeaderBack"));
    phone.tap("btnRightHelp");
    EXPECT_EQ(helpPageShown(phone), 2);
    phone.tap("btnHelpClose");
    phone.waitUntilGone("BGHelp");
    EXPECT_TRUE(player.canMove());
  }
}

}  // namespace
}  // namespace quillori::test
