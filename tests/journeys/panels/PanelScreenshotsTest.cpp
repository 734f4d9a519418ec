/*
 * Plays the announcement and ending panels against the computer in each look, checks the texts and
 * elements on show, and photographs them. Every match starts from a prepared room, and the lambdas
 * in the endings carry it from its last move through the result to the summary. Expectations stand
 * beside the pictures they vouch for, so a pause moved for a picture also moves the moment that is
 * checked.
 */
#include <algorithm>
#include <initializer_list>

#include <fmt/format.h>

#include "data/layout/Overlays.hpp"
#include "journeys/panels/Positions.hpp"
#include "match/ending/Result.hpp"
#include "match/panels/Ending.hpp"
#include "rules/Coins.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

// A pause before a picture chooses the moment that it shows: a panel popped and settled, Vaku in his pose,
// the coins counted so far.
using PanelScreenshots = Journey;

void filmVaku(Phone& phone, std::string_view name, engine::Duration between = 370ms) {
  for (int frame = 1; frame <= 3; ++frame) {
    phone.wait(between);
    phone.screenshot(fmt::format("{}-{}", name, frame));
  }
}

// True at the first piece found on the screen, and false for an empty list.
bool readsAny(Phone& phone, std::initializer_list<std::string_view> pieces) {
  return std::ranges::any_of(pieces, [&phone](std::string_view piece) { return phone.reads(piece); });
}

TEST_F(PanelScreenshots, Announcements) {
  forEachLook([this] {
    Phone& phone = guest();
    const data::ScreenTexts& t = phone.t().TEXT;
    TablePlayer player(phone, phone.app);
    // wordWorth gives the W 128 / 4 = 32 points and the other three cards none; 32 points times
    // four letters make the 128 that the panel must read.
    player.startComputerMatch(wordWorth(player, 128));
    phone.network().holdReply("writeSinglePlayerLeaderboard");
    player.submit(0);
    phone.wait(500ms);
    EXPECT_TRUE(phone.reads(t.SAVINGINFO.submitting));
    phone.screenshot("panel-toast");
    phone.network().release();
    phone.waitFor("wordPanelGroup");
    phone.wait(1s);
    EXPECT_TRUE(phone.reads("WORD"));
    EXPECT_TRUE(phone.reads("128" + t.LASTACTION.points));
    phone.screenshot("panel-word");
    phone.waitFor(t.GREAT);
    EXPECT_TRUE(phone.sees("wordPanelVaku"));
    // The praise takes the place of the points, so the line seen a moment ago must be gone.
    EXPECT_FALSE(phone.reads("128" + t.LASTACTION.points));
    filmVaku(phone, "panel-great", 550ms);

    // The player takes the computer's PIN for a SPIN of their own.
    player.startComputerMatch({.own = "S A T E D O G", .opponent = "PIN I R E N L U"});
    // The S is the player's own loose card, and PIN comes whole from the computer's row.
    player.submit(player.spell("SPIN"));
    phone.waitFor(t.STEALFORPLAYER[0].text);
    phone.wait(1500ms);
    for (const auto& line : t.STEALFORPLAYER) {
      EXPECT_TRUE(phone.reads(line.text)) << line.text;
    }
    EXPECT_TRUE(phone.sees("vakuSteal"));
    filmVaku(phone, "panel-steal-thief");
    phone.tap("vakuSteal");
    phone.waitUntilGone("vakuSteal", 1s);

    // The computer's move is told once it is the player's turn again.
    phone.waitFor("bar_infoword.png", 20s);
    phone.wait(700ms);
    const data::LastActionPieces& words = t.LASTACTION;
    // The test does not script the computer's move, so any one of the five phrases will do.
    EXPECT_TRUE(
        readsAny(phone, {words.passed, words.saved, words.submitted, words.swapped, words.superSwapped}));
    phone.screenshot("panel-last-action");
  });
}

TEST_F(PanelScreenshots, Endings) {
  forEachLook([this] {
    Phone& phone = guest();
    const data::ScreenTexts& t = phone.t().TEXT;
    TablePlayer player(phone, phone.app);
    const auto finishFrom = [&](const rules::Room& room) {
      player.startComputerMatch(room);
      phone.app.opponent.picture = "obj_ppeasy.png";
      player.finish();
    };
    const auto showResult = [&](std::string_view name, match::Result result) {
      phone.waitFor("vakuAnim");
      phone.wait(1100ms);
      // The result's number is the index into the ribbon texts, so the enum and that table must
      // keep the same order.
      EXPECT_TRUE(phone.reads(t.BANNERRIBBON[static_cast<std::size_t>(result)].text)) << name;
      EXPECT_TRUE(phone.sees("btnEndContinueClick")) << name;
      filmVaku(phone, name, 450ms);
    };
    const auto showSummary = [&](std::string_view name, engine::Duration after, int reward) {
      phone.tap("btnEndContinueClick");
      phone.wait(after);
      EXPECT_TRUE(phone.reads(match::coinLine(reward, phone.app.entitlements.hasDoubler, t.YOUGOTCOINS)))
          << name;
      // Both scores come from the finished match, not from the numbers given to lastTurn, so a
      // change made by the ending is counted in.
      EXPECT_TRUE(phone.reads(std::to_string(player.state().me().score))) << name;
      EXPECT_TRUE(phone.reads(std::to_string(player.state().opponent().score))) << name;
      phone.screenshot(name);
    };

    // 130 beats 96, and CAT leaves the player no loose letter. The other two rooms leave an X, and
    // no quilloriLetter is awaited there.
    finishFrom(lastTurn(player, 130, 96, "CAT - - - - - -"));
    phone.waitFor("quilloriLetter");
    phone.wait(1800ms);
    for (const auto& line : t.QUILLORI) {
      EXPECT_TRUE(phone.reads(line.text)) << line.text;
    }
    // With the 1800ms already waited, the three frames fall about 3.6, 5.4 and 7.2s after the
    // first letter appears.
    filmVaku(phone, "end-quillori", 1800ms);
    showResult("end-win", match::Result::Win);
    showSummary("end-coins", 2100ms, rules::coins::forBeating(rules::Level::Easy));
    // The final picture waits for the ending itself to report that it is ready, however long the
    // coins take to count.
    phone.waitFor([&] { return player.table().ending().isEndScreenReady(); });
    EXPECT_TRUE(player.table().ending().isEndScreenReady());
    phone.screenshot("end-summary");

    // Set after the win's summary, whose coin line is checked without it, and left on for the loss
    // and the draw.
    phone.app.entitlements.hasDoubler = true;
    finishFrom(lastTurn(player, 48, 96, "X - - - - - -", "DOG - - - - - -"));
    showResult("end-lose", match::Result::Loss);
    // The back-end knows nothing of the doubler set here, so the line halves what it pays.
    showSummary("end-summary-lost", 5s, rules::coins::kComputerDrawOrLoss);

    finishFrom(lastTurn(player, 96, 96));
    showResult("end-draw", match::Result::Draw);
  });
}

}  // namespace
}  // namespace quillori::test
