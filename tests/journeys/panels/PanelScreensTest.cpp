/*
 * Brings up the announcement and ending panels of a match against the computer and photographs
 * them in each look. Each step opens a prepared room, triggers a panel, waits a set time and takes
 * the picture. Nothing is compared here: the waits for named elements and texts are what hold the
 * steps in order, and one phone plays all the matches of a look in turn.
 */
#include <fmt/format.h>

#include "journeys/panels/Positions.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/panels/Announcements.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using PanelScreens = Journey;

// The pause comes before each picture, so the default 370ms puts the frames at about 370, 740 and
// 1110ms after the call, named "-1" to "-3".
void filmVaku(Phone& phone, std::string_view name, engine::Duration between = 370ms) {
  for (int frame = 1; frame <= 3; ++frame) {
    phone.wait(between);
    phone.screenshot(fmt::format("{}-{}", name, frame));
  }
}

TEST_F(PanelScreens, Announcements) {
  forEachLook([this] {
    Phone& phone = guest();
    TablePlayer player(phone, phone.app);
    player.startComputerMatch(wordWorth(player, 128));
    // Held before the word is submitted, so that the toast is still up 500ms later; the word panel
    // is awaited after the release.
    phone.network().holdReply("writeSinglePlayerLeaderboard");
    player.submit(0);
    phone.wait(500ms);
    phone.screenshot("panel-toast");
    phone.network().release();
    phone.waitFor("wordPanelGroup");
    phone.wait(1s);
    phone.screenshot("panel-word");
    phone.waitFor(phone.t().TEXT.GREAT);
    filmVaku(phone, "panel-great", 550ms);

    player.startComputerMatch(RoomSketch{});
    player.table().rooms().getTurnListener(afterTheirSteal(player));
    phone.wait(1500ms);
    filmVaku(phone, "panel-steal");
    phone.tap("vakuSteal");
    phone.wait(1s);
    phone.screenshot("panel-last-action");
    player.waitForTurn();
    player.table().announcements().WaitForOppntFinishInfo([] {});
    phone.wait(1s);
    phone.screenshot("panel-waiting");

    rules::Room shielded = player.computerRoom({.opponent = "B - R PIN GAME L U"});
    shielded.players[1].effect.shield = 1;
    player.startComputerMatch(shielded);
    phone.wait(2500ms);
    phone.screenshot("panel-shield-icons");
    // Counted from zero, column 3 is PIN, a word of the opponent whose shield was set before the
    // match began.
    phone.tap(player.pointOf(theirs(3)));
    phone.wait(600ms);
    phone.screenshot("panel-shield");
  });
}

TEST_F(PanelScreens, Endings) {
  forEachLook([this] {
    Phone& phone = guest();
    TablePlayer player(phone, phone.app);
    const auto finishFrom = [&](const rules::Room& room) {
      player.startComputerMatch(room);
      phone.app.opponent.fotoImage = "obj_ppeasy.png";
      player.finish();
    };
    const auto showResult = [&](std::string_view name) {
      phone.waitFor("vakuAnim");
      phone.wait(1100ms);
      filmVaku(phone, name, 450ms);
    };
    const auto showSummary = [&](std::string_view name, engine::Duration after) {
      phone.tap("btnEndContinueClick");
      phone.wait(after);
      phone.screenshot(name);
    };

    finishFrom(lastTurn(player, 130, 96, "CAT - - - - - -"));
    phone.waitFor("quilloriLetter");
    filmVaku(phone, "end-quillori", 1800ms);
    showResult("end-win");
    // The win is pictured twice, at 2100ms while the coins count and 3s later; the loss goes
    // straight to 5s.
    showSummary("end-coins", 2100ms);
    phone.wait(3s);
    phone.screenshot("end-summary");

    phone.app.entitlements.isDoubler = true;
    finishFrom(lastTurn(player, 48, 96, "X - - - - - -", "DOG - - - - - -"));
    showResult("end-lose");
    showSummary("end-summary-lost", 5s);

    finishFrom(lastTurn(player, 96, 96));
    showResult("end-draw");
  });
}

}  // namespace
}  // namespace quillori::test
