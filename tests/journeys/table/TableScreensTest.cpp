/*
 * Poses the match table at chosen moments and takes a picture of each, once for each look that
 * forEachLook goes through. The code makes no assertions of its own; the pictures are its result.
 * The steps of a test share one phone and one player, so a picture depends on the cards and
 * pop-ups that the steps before it left behind.
 */
#include "TableJourney.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/controls/PopUps.hpp"

namespace quillori::test {
namespace {

using TableScreens = Journey;

// Columns count from 0: own(3) is the wild card, theirs(2) the N that PLAN needs, and theirs(3)
// the pile ED that makes it PLANED.
constexpr RoomSketch kMidGame{
    .own = "P L A ? WORD SILENT E", .opponent = "B QUILT N ED GAME M U", .calledCards = 1};

TEST_F(TableScreens, Turns) {
  forEachLook([this] {
    Phone& phone = guest();
    TablePlayer player(phone, phone.app);
    phone.app.Player.selection.language = rules::Language::English;
    player.startComputerMatch();
    phone.wait(790ms);
    phone.screenshot("table-deal");

    player.startComputerMatch(kMidGame);
    phone.screenshot("table");
    const int column = player.spell("PLAN");
    phone.wait(500ms);
    phone.press(player.pointOf(theirs(3)));
    phone.moveTo(player.pointOf(own(1)) + engine::Point{20, -40}, 300ms);
    phone.screenshot("table-drag");
    phone.moveTo(player.pointOf(own(column)));
    phone.release();
    phone.wait(200ms);
    // The glow pulses, so its bright phase is awaited; a fixed pause could catch it dim.
    phone.waitFor([&] { return phone.find("cardbacklight").alpha() > 0.9F; });
    phone.screenshot("table-word");
    player.submit(column);
    phone.wait(650ms);
    phone.screenshot("table-burst");

    player.startComputerMatch({.own = "CAT - DOG S - O G", .opponent = "B - R E - LU -", .deck = ""});
    phone.wait(2500ms);
    phone.screenshot("table-finish");
  });
}

TEST_F(TableScreens, LetterGridAndRefusals) {
  forEachLook([this] {
    Phone& phone = guest();
    TablePlayer player(phone, phone.app);
    player.startComputerMatch(kMidGame);
    // Laying the wild card on the A asks for its letter; Q then makes AQ, which saving refuses.
    player.drag(own(3), 2);
    phone.screenshot("table-letter-choice");
    player.chooseLetter("Q");
    player.save();
    phone.wait(400ms);
    phone.screenshot("table-word-not-found");
    player.table().popUps().ShowNoSpecialAction();
    phone.wait(400ms);
    phone.screenshot("table-no-special-action");
    player.table().popUps().ShowNotEnoughCoin();
    phone.wait(400ms);
    phone.screenshot("table-not-enough-coins");
    phone.tap(engine::Point{10, 100});
    player.waitForTurn();
    player.table().letterGrid().ShowEyeGodCardList();
    phone.screenshot("table-letter-counts");

    startSwedishMatch(phone, player, kMidGame);
    player.table().letterGrid().ShowEyeGodCardList();
    phone.screenshot("table-letter-counts-swedish");
  });
}

}  // namespace
}  // namespace quillori::test
