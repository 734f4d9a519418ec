/*
 * Takes pictures of the lobby, its help pages and its pop-ups, running each scene once for every
 * look that forEachLook sets. The games are built in the world before the phone opens its lobby,
 * so that its first load already holds them. Waits stand before pictures and taps that would
 * otherwise catch something still moving or covered.
 */
#include <fmt/core.h>

#include "LobbyJourney.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori::test {
namespace {

using LobbyScreenshots = LobbyJourney;
using rules::Language;

// Offsets are 0 at the top and negative further down, so the larger value is the one nearer the
// top. On a page that ends at -900, -2000 stops at -900 while -395 is kept.
void scrollPage(Phone& phone, float offset) {
  const engine::ScrollView page(phone.find("scrollMain").node());
  page.scrollTo(std::max(offset, page.endOffset()));
}

TEST_F(LobbyScreenshots, FirstVisit) {
  forEachLook([this] {
    Phone& phone = guest("Anna", {.record = [](PlayerRecord& record) { record.needsHelp = true; }});
    waitForHelp(phone);
    for (int page = 1; page < 5; ++page) {
      phone.screenshot(fmt::format("help-{}", page));
      phone.tap("btnRightHelp");
      // Called for its wait, not its result: the next picture or tap must find the page at rest.
      // Four taps from page 1 lead to page 5, which is taken after the loop.
      helpPageShown(phone);
    }
    phone.engine().sheets().setVisible(false);
    phone.screenshot("help-5");
    phone.tap("btnHelpClose");
    phone.waitUntilGone("BGHelp");
    phone.screenshot("lobby-empty");
  });
}

TEST_F(LobbyScreenshots, GamesAndPopUps) {
  forEachLook([this] {
    const Account player = world().newAccount("Anna");
    const Account ketut = world().newAccount("Ketut");
    const Account longName = world().newAccount("Wilhelmina van der Meulen");
    const Account asa = world().newAccount("Åsa Lindqvist");
    // The first account named has the turn, so this match waits on the opponent until the pass at
    // the end brings the banner. The skips that follow spread the ages: by the time the lobby
    // opens this game is at least 7 h 28 min old, the next two 28 min.
    const std::string slow = runningGame(world(), longName, player, Language::Dutch);
    world().timeline().skip(7h);
    runningGame(world(), ketut, player, Language::Indonesian);
    runningGame(world(), player, asa, Language::Swedish);
    world().timeline().skip(25min);
    sendChat(world(), ketut, runningGame(world(), player, ketut));
    for (const Account& opponent : {ketut, longName, asa}) {
      resignGame(world(), opponent, runningGame(world(), opponent, player));
    }
    world().timeline().skip(3min);
    inviteToGame(world(), longName, player);
    // Without a WHERE clause this changes every player in the world, so the accounts must exist by
    // now, and the lobby must not have loaded yet.
    world().sql("UPDATE players SET total_games = 5, best_score = 412, longest_word = 'FRANGIPANI'");

    Phone& phone = lobbyOf(player);
    phone.waitUntilStill("btnRateNo");
    phone.screenshot("lobby-rate-us");
    phone.tap("btnRateNo");
    listen(phone);
    phone.waitUntilGone("btnRateNo");
    phone.waitForLiveLobby();
    phone.screenshot("lobby-your-turn");
    scrollPage(phone, -395);
    phone.screenshot("lobby-their-turn");
    scrollPage(phone, -2000);
    phone.screenshot("lobby-bottom");
    scrollPage(phone, 0);
    pull(phone, 200);
    // The finger is still down here, as pull() does not let go.
    phone.screenshot("lobby-pull");
    phone.release();
    phone.waitUntilGone("disableRect1");
    phone.waitUntilGone("anim_loadspin3.png");
    passTurn(world(), longName, slow);
    phone.waitUntilStill("rect_notification");
    phone.screenshot("lobby-banner");
  });
}

TEST_F(LobbyScreenshots, AHundredGames) {
  forEachLook([this] {
    const Account player = world().newAccount("Anna");
    const std::vector<Account> opponents = {world().newAccount("Ketut"), world().newAccount("Åsa Lindqvist"),
                                            world().newAccount("Wilhelmina van der Meulen")};
    world().sql("UPDATE players SET hundred_games = 1");
    for (int game = 0; game < 100; ++game) {
      const Account& opponent = opponents[game % opponents.size()];
      // Even games give the player the turn and odd ones the opponent, which makes fifty rows for
      // each list. Game 4, for instance, is the player's turn against opponent 1, as 4 % 3 is 1.
      game % 2 == 0 ? runningGame(world(), player, opponent) : runningGame(world(), opponent, player);
      world().timeline().skip(7min);
    }
    Phone& phone = lobbyOf(player);
    phone.waitForLiveLobby();
    phone.screenshot("lobby-full");
    const engine::ScrollView theirTurn(phone.find("opponent").node());
    EXPECT_LT(theirTurn.endOffset(), -1000) << "fifty rows lie in the list";
    // The outer page moves first to bring the inner list into view, which is then scrolled halfway
    // by itself.
    scrollPage(phone, -395);
    theirTurn.scrollTo(theirTurn.endOffset() / 2);
    phone.screenshot("lobby-full-scrolled");
  });
}

TEST_F(LobbyScreenshots, SingleGames) {
  forEachLook([this] {
    const Account player = world().newAccount("Anna");
    const Account ketut = world().newAccount("Ketut");
    inviteToGame(world(), ketut, player);
    runningGame(world(), ketut, player);
    world().sql("UPDATE players SET premium = 1");
    Phone& phone =
        lobbyOf(player, {.record = [](PlayerRecord& record) { record.hasAskedPushPermission = false; }});
    phone.screenshot("lobby-premium");
    // Leaves this look alone; the others still run.
    if (phone.engine().device().appStore == engine::AppStore::Google) return;
    phone.waitFor("obj_pushnotif.png");
    phone.screenshot("push-explanation");
  });
}

}  // namespace
}  // namespace quillori::test
