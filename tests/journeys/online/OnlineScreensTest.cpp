/*
 * Plays short online matches and takes pictures of the table, the chat, a steal, the wait for an
 * opponent and the end of a match. Each test tells its whole story inside forEachLook, with new
 * accounts and matches for each look, so no look starts from what another left behind. Fixed waits
 * before many of the pictures give the screen time to settle.
 */
#include <fmt/format.h>

#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using OnlineScreens = OnlineJourney;

// The wait comes before each frame, so at the default spacing the pictures fall about 370, 740 and
// 1110 ms after the call, with names ending in -1 to -3.
void filmVaku(Phone& phone, std::string_view name, engine::Duration between = 370ms) {
  for (int frame = 1; frame <= 3; ++frame) {
    phone.wait(between);
    phone.screenshot(fmt::format("{}-{}", name, frame));
  }
}

TEST_F(OnlineScreens, TheTableAndItsChat) {
  forEachLook([this] {
    const Account annasAccount = newPlayer("Anna");
    const Account bosAccount = newPlayer("Bo");
    // A second match, with someone who needs no phone, gives Anna's table another game to lead to
    // while she waits for Bo.
    arrange(annasAccount, newPlayer("Cas"), {});
    arrange(annasAccount, bosAccount, {.isMyTurn = false});
    Contender anna = launch(annasAccount);
    Contender bo = launch(bosAccount);
    anna.enter("btnOpponentTurn");
    bo.enter("btnYourTurn");
    bo.waitForTurn();
    bo.openChat();
    bo.say("Hi! 😀");
    bo.say(
        "Så du är tillbaka? I have been saving a word for you all week, and you are not going to like it.");
    anna.phone.waitFor("chatBadge");
    // The badge may already show at the first of Bo's two messages; this leaves time for the
    // second to be counted.
    anna.phone.wait(1s);
    anna.phone.screenshot("online-next-match");

    anna.openChat();
    anna.say("?");
    anna.say("We shall see. ☕ → 🏆");
    anna.say("I steal whatever you save.");
    anna.phone.wait(1s);
    anna.phone.screenshot("chat");
    for (int line = 0; line < 6; ++line) {
      (line % 2 == 0 ? bo : anna).say("No you won't. Yes I will. No you won't.");
    }
    // Filled in but never sent, so the picture has a draft in the box below the list.
    anna.phone.fill("chatBox", "A message that is still being written, and is long");
    anna.phone.wait(1s);
    anna.phone.screenshot("chat-long");
  });
}

TEST_F(OnlineScreens, AStealTheMoveAndTheWait) {
  forEachLook([this] {
    const Account annasAccount = newPlayer("Anna");
    const Account bosAccount = newPlayer("Bo");
    // Bo's S and Anna's CAT make SCAT, so his one move is a steal from her.
    arrange(annasAccount, bosAccount,
            {.own = "CAT X - - - - -", .opponent = "S B - - - - -", .isMyTurn = false});
    arrange(annasAccount, newPlayer("Cas"),
            {.own = "X - - - - - -", .opponent = "Q - - - - - -", .deck = ""});
    Contender anna = launch(annasAccount);
    Contender bo = launch(bosAccount);
    anna.enter("btnOpponentTurn");
    bo.enter("btnYourTurn");
    bo.waitForTurn();
    bo.submit(bo.spell("SCAT"));

    // Anna was robbed.
    const data::ScreenTexts& t = anna.phone.t().TEXT;
    anna.phone.waitFor("vakuSteal");
    anna.phone.wait(1500ms);
    EXPECT_TRUE(anna.phone.reads(t.STEALFOROPPNT.beforeName + "Bo" + t.STEALFOROPPNT.afterName));
    EXPECT_TRUE(anna.phone.reads("CAT"));
    EXPECT_TRUE(anna.phone.reads(t.STEALFOROPPNT.afterWord));
    filmVaku(anna.phone, "panel-steal");
    // The tap takes Anna from the notice of the steal to the move itself, where the new word
    // shows.
    anna.phone.tap("vakuSteal");
    anna.phone.waitFor("SCAT");
    anna.phone.wait(300ms);
    EXPECT_TRUE(anna.phone.reads("Bo" + t.LASTACTION.submitted));
    anna.phone.screenshot("panel-steal-move");

    // In her match with Cas the deck is empty: Anna finishes first, and waits for him.
    ASSERT_TRUE(anna.waitForTurn());
    anna.phone.tap("bHeaderBack");
    anna.phone.waitForLobby();
    // By now it is Anna's turn in both matches, so the row is picked by the opponent's name and
    // not as btnYourTurn.
    anna.enter(t.INFOBARTURN.playingWith.text + "Cas");
    ASSERT_TRUE(anna.waitForTurn());
    anna.finish();
    anna.phone.waitFor("obj_vakuwaiting.png");
    anna.phone.wait(1s);
    EXPECT_TRUE(anna.phone.reads(t.LASTACTION.waitingFor + "Cas"));
    EXPECT_TRUE(anna.phone.reads(t.LASTACTION.toFinish));
    filmVaku(anna.phone, "panel-waiting", 400ms);
  });
}

TEST_F(OnlineScreens, TheEndOfAMatch) {
  forEachLook([this] {
    const Account annasAccount = newPlayer("Anna");
    // Bo is players[1], the second account given. With him already finished and the deck empty,
    // Anna's own finish ends the match, and he needs no phone.
    arrange(annasAccount, newPlayer("Bo"),
            {.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
            [](rules::Room& room) { room.players[1].isFinish = true; });
    Contender anna = launch(annasAccount);
    anna.enter("btnYourTurn");
    ASSERT_TRUE(anna.waitForTurn());
    anna.finish();
    anna.collectReward();
    anna.phone.screenshot("online-end-summary");
  });
}

}  // namespace
}  // namespace quillori::test
