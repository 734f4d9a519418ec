#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using OnlineScreens = OnlineJourney;

TEST_F(OnlineScreens, TheTableAndItsChat) {
  forEachLook([this] {
    const Account annasAccount = newPlayer("Anna");
    const Account bosAccount = newPlayer("Bo");
    arrange(annasAccount, newPlayer("Cas"), {});
    arrange(annasAccount, bosAccount, {.isMyTurn = false});
    Contender anna = launch(annasAccount);
    Contender bo = launch(bosAccount);
    anna.enter("btnOpponentTurn");
    bo.enter("btnYourTurn");
    bo.waitForTurn();
    bo.openChat();
    bo.say("Hi!");
    bo.say(
        "Så du är tillbaka? I have been saving a word for you all week, and you are not going to like it.");
    anna.phone.waitFor("chatBadge");
    anna.phone.wait(1s);
    anna.phone.screenshot("online-next-match");

    anna.openChat();
    anna.say("?");
    anna.say("We shall see.");
    anna.say("I steal whatever you save.");
    anna.phone.wait(1s);
    anna.phone.screenshot("chat");
    for (int line = 0; line < 6; ++line) {
      (line % 2 == 0 ? bo : anna).say("No you won't. Yes I will. No you won't.");
    }
    anna.phone.fill("chatBox", "A message that is still being written, and is long");
    anna.phone.wait(1s);
    anna.phone.screenshot("chat-long");
  });
}

}  // namespace
}  // namespace quillori::test
