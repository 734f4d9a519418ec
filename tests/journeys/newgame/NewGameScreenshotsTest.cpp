/*
 * Captures named screenshots along the routes from the lobby to a match, repeating each route for
 * the looks that forEachLook supplies. Where a screen would move on as soon as a reply came, the
 * reply is held first so that the picture shows it waiting.
 */
#include "journeys/newgame/NewGameJourney.hpp"

namespace quillori::test {
namespace {

using NewGameScreenshots = NewGameJourney;
using rules::Language;

TEST_F(NewGameScreenshots, AgainstTheComputer) {
  forEachLook([this] {
    Phone& anna = guest("Anna Berg");
    openSinglePlayer(anna);
    anna.screenshot("single-player");
    anna.tap("btnMedium");
    anna.screenshot("backgrounds");
    anna.tap(tileOf(0));
    // A moment of the versus screen, before it gives way to the match.
    anna.wait(1500ms);
    anna.screenshot("versus");
  });
}

TEST_F(NewGameScreenshots, AgainstAPerson) {
  forEachLook([this] {
    Phone& anna = guest();
    // All four names begin with "Bo", so the search below can match each of them.
    for (const char* name : {"Bob", "Bobbie Wilhelmina Westerveld", "Bodil", "Bonnie"}) {
      favouriteOf(anna, name);
    }
    openCreateGame(anna);
    anna.screenshot("create-game");
    searchFor(anna, "Bo");
    anna.screenshot("player-search");
    anna.tap("bHeaderBack");
    // Must come before the tap: with the reply held, the search stays open and its cancel button
    // can be waited for.
    anna.network().holdReply("RandomMatchPlayer");
    anna.tap("btnRandomFriend");
    anna.waitFor("bCancel");
    anna.screenshot("random-search");
  });
}

TEST_F(NewGameScreenshots, Dictionaries) {
  forEachLook([this] {
    Phone& anna = guest();
    runningGame(world(), anna.account(), world().newAccount("Bob"), Language::Indonesian);
    restart(anna);
    openLanguages(anna, "btnSinglePlayer");
    anna.screenshot("match-languages");
    anna.tap("bHeaderBack");
    anna.tap("btnYourTurn");
    anna.waitUntilStill("btnCloseDwnldDict");
    anna.screenshot("dictionary-offer");
    anna.network().holdReply("ID.db");
    anna.tap("btnDwnldDict");
    anna.waitForRequests("ID.db");
    arriveAt(anna, GameState::MatchLanguage);
    // As the player sees it on a slow line, part of the way.
    anna.network().requests("ID.db").back().request.onProgress(450, 1000);
    anna.screenshot("dictionary-download");
  });
}

}  // namespace
}  // namespace quillori::test
