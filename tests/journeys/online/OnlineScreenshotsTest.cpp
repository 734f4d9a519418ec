#include <algorithm>

#include <fmt/format.h>

#include "engine/widgets/ScrollView.hpp"
#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using OnlineScreenshots = OnlineJourney;

/// Three frames of his animation, this far apart. The waits before the other pictures let what has just come
/// in play its entrance, so that the picture shows it as a player sees it.
void filmVaku(Phone& phone, std::string_view name, engine::Duration between = 370ms) {
  for (int frame = 1; frame <= 3; ++frame) {
    phone.wait(between);
    phone.screenshot(fmt::format("{}-{}", name, frame));
  }
}

TEST_F(OnlineScreenshots, TheTableAndItsChat) {
  const std::string hello = "Hi! 😀";
  const std::string saved =
      "Så du är tillbaka? I have been saving a word for you all week, and you are not going to like it.";
  const std::string answer = "We shall see. ☕ → 🏆";
  const std::string draft = "A message that is still being written, and is long";
  const std::string quarrel = "No you won't. Yes I will. No you won't.";
  forEachLook([&, this] {
    const Account annasAccount = newPlayer("Anna");
    const Account bosAccount = newPlayer("Bo");
    arrange(annasAccount, newPlayer("Cas"), {});
    arrange(annasAccount, bosAccount, {.isPlayersTurn = false});
    Contender anna = launch(annasAccount);
    Contender bo = launch(bosAccount);
    anna.enter("btnOpponentTurn");
    bo.enter("btnYourTurn");
    bo.waitForTurn();
    bo.openChat();
    bo.say(hello);
    bo.say(saved);

    // Anna waits at her table for Bo's move, and sees that he has written twice.
    anna.phone.waitFor([&] { return anna.phone.sees("chatBadge") && anna.badge() == "2"; });
    // The button to her match with Cas has popped up.
    anna.waitForNextMatchButton();
    EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch);
    EXPECT_FALSE(anna.state().isPlayersTurn());
    anna.phone.screenshot("online-next-match");

    anna.openChat();
    anna.say("?");
    anna.say(answer);
    anna.say("I steal whatever you save.");
    // The list has glided to her newest message.
    anna.phone.waitUntilStill("ownBubble");
    EXPECT_THAT(anna.bubbles(), testing::ElementsAre("them: " + hello, "them: " + saved, "me: ?",
                                                     "me: " + answer, "me: I steal whatever you save."));
    anna.phone.screenshot("chat");

    for (int line = 0; line < 6; ++line) {
      (line % 2 == 0 ? bo : anna).say(quarrel);
    }
    anna.phone.fill("chatBox", draft);
    anna.phone.waitFor([&] { return anna.bubbles().size() == 11; });
    // Long enough for the list's scroll bar to fade, as it does a while after the list comes to rest.
    anna.phone.wait(1s);
    // Each message once, in the order in which it reached Anna, the newest in sight at the foot; the draft
    // stays in its box.
    const std::vector<std::string> lines = anna.bubbles();
    EXPECT_EQ(std::count(lines.begin() + 5, lines.end(), "me: " + quarrel), 3);
    EXPECT_EQ(std::count(lines.begin() + 5, lines.end(), "them: " + quarrel), 3);
    const engine::ScrollView list(anna.phone.find("SVChat").node());
    EXPECT_LT(list.endOffset(), 0) << "the messages are more than the view holds";
    EXPECT_EQ(list.offset(), list.endOffset());
    EXPECT_EQ(engine::TextField(anna.phone.find("chatBox").node()).text(), draft);
    anna.phone.screenshot("chat-long");
  });
}

TEST_F(OnlineScreenshots, AStealTheMoveAndTheWait) {
  forEachLook([this] {
    const Account annasAccount = newPlayer("Anna");
    const Account bosAccount = newPlayer("Bo");
    arrange(annasAccount, bosAccount,
            {.own = "CAT X - - - - -", .opponent = "S B - - - - -", .isPlayersTurn = false});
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
    EXPECT_TRUE(anna.phone.reads(t.STEALFOROPPONENT.beforeName + "Bo" + t.STEALFOROPPONENT.afterName));
    EXPECT_TRUE(anna.phone.reads("CAT"));
    EXPECT_TRUE(anna.phone.reads(t.STEALFOROPPONENT.afterWord));
    filmVaku(anna.phone, "panel-steal");
    anna.phone.tap("vakuSteal");
    anna.phone.waitFor("SCAT");
    anna.phone.wait(300ms);
    EXPECT_TRUE(anna.phone.reads("Bo" + t.LASTACTION.submitted));
    anna.phone.screenshot("panel-steal-move");

    // In her match with Cas the deck is empty: Anna finishes first, and waits for him.
    ASSERT_TRUE(anna.waitForTurn());
    anna.phone.tap("bHeaderBack");
    anna.phone.waitForLobby();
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

TEST_F(OnlineScreenshots, AShieldAndItsNotice) {
  forEachLook([this] {
    const Account annasAccount = newPlayer("Anna");
    const Account bosAccount = newPlayer("Bo");
    arrange(annasAccount, bosAccount, {.own = "B - R PIN GAME L U", .opponent = "S I R E N L U"});
    Contender anna = launch(annasAccount);
    Contender bo = launch(bosAccount);
    anna.enter("btnYourTurn");
    bo.enter("btnOpponentTurn");
    ASSERT_TRUE(anna.waitForTurn());
    anna.use(rules::Power::Shield);
    anna.waitForTurn();
    anna.pass();

    ASSERT_TRUE(bo.waitForTurn());
    bo.phone.wait(2500ms);
    const std::string shielded = bo.row(match::Side::Opponent);
    EXPECT_THAT(shielded, testing::MatchesRegex("B \\S+ R PIN GAME L U"));
    // One on each of Anna's seven piles.
    EXPECT_EQ(bo.phone.sight().named("obj_iconshieldofgod.png").size(), 7U);
    bo.phone.screenshot("panel-shield-icons");
    bo.phone.tap(bo.pointOf(theirs(3)));
    bo.phone.wait(600ms);
    EXPECT_TRUE(bo.phone.reads(bo.phone.t().TEXT.SHIELDOFGOD.info.text));
    EXPECT_EQ(bo.row(match::Side::Opponent), shielded);
    bo.phone.screenshot("panel-shield");
  });
}

TEST_F(OnlineScreenshots, TheEndOfAMatch) {
  forEachLook([this] {
    const Account annasAccount = newPlayer("Anna");
    arrange(annasAccount, newPlayer("Bo"),
            {.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
            [](rules::Room& room) { room.players[1].hasFinished = true; });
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
