/*
 * Takes a guest from the single player button through language, level and background to a match
 * against the computer, and back again. The menus hand the choices on through the player's
 * selection, and the room that opens at the table shows what came of them. Several tests step the
 * clock to the last millisecond before a change and then over it, so any extra wait in between
 * would spoil them.
 */
#include <filesystem>

#include <fmt/format.h>

#include "app/screens/NewGame.hpp"
#include "journeys/newgame/NewGameJourney.hpp"
#include "rules/Knowledge.hpp"

namespace quillori::test {
namespace {

using ComputerStart = NewGameJourney;

TEST_F(ComputerStart, LeadsThroughLanguageLevelAndBackgroundToTheTable) {
  Phone& anna = guest("Anna Berg");
  openSinglePlayer(anna);
  // Tile 10 would otherwise be locked, and tapping it would bring the premium offer instead of the
  // versus screen.
  anna.app.player.unlockedBackgrounds.fill(true);
  // The record of calls starts anew here, so the check below covers just the way from the level to
  // the versus screen.
  anna.network().forgetRequests();
  anna.tap("btnHard");
  anna.tap(tileOf(10));

  for (const char* name : {"Anna B.", "Vedudadu.", "obj_defaultpp.png", "obj_ppextreme.png"}) {
    anna.waitFor(name, 1200ms);
  }
  EXPECT_TRUE(anna.sees("transScreen"));
  EXPECT_THAT(anna.calls(), testing::Not(testing::Contains("getUserAccountInfo")));
  EXPECT_FALSE(anna.canReach("bHeaderBack"));
  anna.waitForState(GameState::BotMatch);
  EXPECT_FALSE(anna.sees("transScreen"));
  // The versus screen cuts names at 8 letters, the plates at 10.
  for (const auto& [plate, text] : {std::pair{"txtNamePlayer", "Anna B."},
                                    {"txtNameOpponent", "Vedudaduv"},
                                    {"txtScorePlayer", "0"},
                                    {"txtScoreOpponent", "0"}}) {
    // The nine letters of Vedudaduv fit on the plate, while the versus screen above cut them to
    // eight and a full stop.
    EXPECT_EQ(engine::Text(anna.find(plate).node()).text(), text) << plate;
  }
  EXPECT_EQ(anna.app.room->player(anna.app.playerId()).background, 10);
  EXPECT_EQ(anna.app.room->opponentOf(anna.app.playerId()).playerId, "A003");
}

TEST_F(ComputerStart, TheComputersWordsAreReadyInEveryLanguageOnceSinglePlayerIsPressed) {
  Phone& anna = guest();
  // This reader looks into the phone's own folders. It is made before the button is pressed, but
  // asked for words only afterwards.
  const rules::Knowledge knowledge(anna.engine().areas().documents, anna.engine().areas().resources);
  openLanguages(anna, "btnSinglePlayer");
  for (const rules::Language language : rules::kPlayableLanguages) {
    EXPECT_TRUE(std::filesystem::exists(anna.engine().areas().documents /
                                        fmt::format("KNOWLEDGE{}.db", rules::codeOf(language))))
        << rules::codeOf(language);
    // A file that merely exists could be empty or unreadable, so its words are read as well.
    EXPECT_FALSE(knowledge.words(language).empty()) << rules::codeOf(language);
  }
}

TEST_F(ComputerStart, TheVersusScreenOpensTheMatchAfter2150Milliseconds) {
  Phone& anna = guest();
  openSinglePlayer(anna);
  anna.tap("btnEasy");
  anna.tap(tileOf(0));
  // Back must neither leave the versus screen nor shorten it.
  anna.key(engine::Key::Back);
  anna.wait(2149ms);
  EXPECT_EQ(anna.app.navigator().state(), GameState::MatchIntro);
  anna.wait(1ms);
  EXPECT_EQ(anna.app.navigator().state(), GameState::BotMatch);
}

TEST_F(ComputerStart, BackRetracesTheStepsOnceEachMenuIsReady) {
  Phone& anna = guest();
  openSinglePlayer(anna);
  anna.tap("btnEasy");
  // This press leaves the backgrounds; the loop then starts on the level menu.
  anna.key(engine::Key::Back);
  for (const GameState state : {GameState::SinglePlayer, GameState::MatchLanguage}) {
    // Just short of the menu's entry delay, and then just past it.
    anna.wait(1199ms);
    anna.key(engine::Key::Back);
    anna.tap("bHeaderBack");
    // Both early presses must be dropped, not kept for later: a kept one would skip a menu once
    // the delay of 1200 ms is over.
    ASSERT_EQ(anna.app.navigator().state(), state);
    anna.wait(1ms);
    anna.tap("bHeaderBack");
  }
  anna.waitForState(GameState::Lobby);
}

TEST_F(ComputerStart, ALockedBackgroundOffersPremiumAndOpensOnceUnlocked) {
  Phone& anna = guest();
  openSinglePlayer(anna);
  anna.tap("btnEasy");
  // One background is free from the start, so one tile has no lock.
  EXPECT_EQ(anna.sight().named("obj_locked.png").size(), kBackgroundCount - 1);
  anna.tap(tileOf(1));
  anna.waitFor("btnSubmitUpgradeAds");
  EXPECT_EQ(anna.app.navigator().state(), GameState::BackgroundSelect);
  // Tapping a locked tile must leave the earlier choice as it was.
  EXPECT_EQ(anna.app.player.selection.background, 0);

  anna.app.player.unlockedBackgrounds.fill(true);
  // The record was changed directly, so the open screen is told to bring its locks up to date.
  anna.app.backgroundSelect->updateThemeLocks();
  EXPECT_FALSE(anna.sees("obj_locked.png"));
}

}  // namespace
}  // namespace quillori::test
