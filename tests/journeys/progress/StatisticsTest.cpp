/*
 * Checks the figures on the statistics screen, how finished matches get into them, and how the
 * screen is left. Figures reach the server by direct service calls, by matches against the
 * computer played on the phone, or by columns written straight to the database; the screen is then
 * opened from the lobby and its texts compared. Results of matches that end unfinished may wait in
 * the phone's journal, so those tests let it empty before they open the screen. The remaining
 * tests hold, drop or spoil the replies and check where the player ends up.
 */
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Steps.hpp"
#include "app/Formats.hpp"
#include "app/Journal.hpp"
#include "data/Achievements.hpp"
#include "journeys/panels/Positions.hpp"
#include "match/panels/Ending.hpp"
#include "rules/BestWordSearch.hpp"
#include "rules/RoomJson.hpp"
#include "support/Games.hpp"

namespace quillori::test {
namespace {

using StatisticsJourney = Journey;
using testing::IsSupersetOf;
using testing::StartsWith;

/// Submits the best word of the player's own row, straight to the server, and answers it.
rules::Pile submitBestWord(World& world, Phone& phone, const std::string& roomId) {
  // The dictionary is opened from the phone's own resources and key, so the search uses the same
  // English words as the game.
  const rules::Dictionary dictionary(
      rules::builtDictionaryPath(phone.engine().areas().resources, rules::Language::English),
      phone.app.dictionaryKey);
  rules::Room room = storedRoom(world, phone.account(), roomId);
  rules::PlayerEntry& own = room.player(phone.app.playerId());
  const rules::WordUnits units = rules::bestWordSearch::wordOfGod(rules::wordUnits({}, own), dictionary);
  rules::Pile word;
  // Each unit takes the front card of its column and leaves that column empty, so this relies on
  // every unit naming a different column that still holds a card. The letter comes from the
  // search, not from the card.
  for (const rules::WordUnit& unit : units) {
    word.push_back(std::exchange(own.row.at(unit.column), {}).front());
    word.back().letter = unit.letter;
  }
  // The whole word is stacked on the column of its first letter.
  const int column = units.at(0).column;
  own.row.at(column) = word;
  // Columns count from zero here but from one in the request: a word on column 0 is sent with b =
  // 1.
  world.run(phone.account(), services::Action::EndTurn,
            {{"room", toJson(room)}, {"submitIndex", services::Params{{"a", 2}, {"b", column + 1}}}});
  return word;
}

// The phone plays none of these ten matches: they run by service calls alone, and only the first
// contains a word. The record is marked as rated because a player who has rated is not asked
// again, and no such question then covers the lobby.
TEST_F(StatisticsJourney, FinishedMatchesShowHereAndEarnTheFirstTierOfMatchesPlayed) {
  Phone& anna = guest("Anna", {.record = [](PlayerRecord& record) { record.hasRated = true; }});
  const Account bob = world().newAccount("Bob");
  rules::Pile word;
  for (int match = 0; match < 10; ++match) {
    const std::string id = runningGame(world(), anna.account(), bob);
    if (match == 0) word = submitBestWord(world(), anna, id);
    // A match can be finished only when no card is left to deal.
    world().sql(R"(UPDATE rooms SET record = replace(record, '"isOpen":0', '"isOpen":1'))");
    // Two finishing turns end a match. The room is read anew for each, since the call must come
    // from whoever is to move at that moment and carry the room as it then stands.
    for (int finishes = 0; finishes < 2; ++finishes) {
      const rules::Room room = storedRoom(world(), bob, id);
      world().run(room.playerToMove == bob.id ? bob : anna.account(), services::Action::EndTurn,
                  {{"room", toJson(room)}, {"finishGame", 1}});
    }
  }
  // The phone hears of the matches by starting afresh.
  restart(anna);
  anna.waitForLobby();
  // Achievement numbers start at one and the marks at index zero, hence the - 1.
  EXPECT_NE(anna.app.player.achievementMarks[data::achievements::kPlayMatchStart - 1], 0);

  openStatistics(anna);
  EXPECT_THAT(anna.texts(), IsSupersetOf({"10", "1"}));
  // With a single word ever submitted, it is both the highest-scoring and the longest, and so
  // stands twice. Its value stands three times: once with each of those, and once as the best
  // score.
  EXPECT_EQ(anna.sight().named(rules::wordOf(word)).size(), 2);
  EXPECT_EQ(anna.sight().named(std::to_string(rules::wordValue(word))).size(), 3);
}

TEST_F(StatisticsJourney, TheWordsOfAMatchAgainstTheComputerCount) {
  Phone& anna = guest("Anna", {.record = [](PlayerRecord& record) { record.hasRated = true; }});
  TablePlayer player(anna, anna.app);
  player.startComputerMatch(lastTurn(player, 60, 20, "CATS - - - - - -"));
  player.finish();
  anna.waitFor(anna.t().TEXT.BANNERRIBBON[0].text);
  anna.tap("btnEndContinueClick");
  anna.waitFor([&] { return player.table().ending().isEndScreenReady(); });
  anna.tap("btnEndMainMenu");
  anna.waitForState(GameState::Lobby);

  openStatistics(anna);
  EXPECT_EQ(anna.sight().named("CATS").size(), 2U) << "The highest-scoring word and the longest";
  EXPECT_THAT(anna.texts(), IsSupersetOf({"1", "12"})) << "One match, and the word's value";
}

// The computer's resignation is a win, the player's and a match left a loss, and none pays. The player's is
// kept until the services have it, also when the game is closed before they answer.
TEST_F(StatisticsJourney, AMatchAgainstTheComputerThatEndsUnfinishedCounts) {
  Phone& anna = guest("Anna", {.record = [](PlayerRecord& record) { record.hasRated = true; }});
  setFigures(world(), anna, "total_games = 41, total_wins = 25");
  // Kept from before the first match, to show at the end that none of the three paid anything.
  const int coins = anna.app.player.coins;
  TablePlayer player(anna, anna.app);
  // The absent figure is one above the expected total of matches, so a match counted twice would
  // show: after the first, 41 becomes 42, and 43 must not appear.
  const auto seeFigures = [&](std::initializer_list<std::string> figures, std::string_view absent) {
    openStatistics(anna);
    EXPECT_THAT(anna.texts(), IsSupersetOf(figures));
    EXPECT_FALSE(anna.sees(absent));
    anna.tap("bHeaderBack");
    anna.waitForState(GameState::Lobby);
  };

  // Both have passed once, and the computer has no word and too few cards to swap.
  rules::Room room = player.computerRoom({.opponent = "Q Q Q Q Q Q Q", .deck = "EE", .isPlayersTurn = false});
  room.players[0].passesInRow = room.players[1].passesInRow = 1;
  player.startComputerMatch(room);
  EXPECT_EQ(anna.waitForAlert().message, "Vaku" + anna.t().messages.opponentResigned);
  anna.answerAlert();
  anna.waitForState(GameState::Lobby);
  // An empty journal means that the services have the result; opened any sooner, the screen could
  // still show the old figures.
  anna.waitFor([&] { return anna.app.journal->debts().empty(); });
  seeFigures({"42", "26"}, "43");

  // A match of its own: each match counts once.
  rules::Room second = player.computerRoom({});
  second.id = "second";
  player.startComputerMatch(second);
  // With every resignation lost, the debt can only survive in the journal. The connection is
  // mended just before the restart, so it is the new start that pays it: 42 matches become 43, and
  // the wins stay at 26.
  anna.network().dropRequest("resignGame", engine::kForever);
  anna.tap("btnResign");
  anna.answerAlert(0);
  anna.waitForRequests("resignGame");
  anna.waitForAnswers();
  anna.network().mend();
  restart(anna);
  anna.waitForLobby();
  anna.waitFor([&] { return anna.app.journal->debts().empty(); });
  seeFigures({"43", "26"}, "44");

  // Leaving loses the match, as the player is told.
  rules::Room third = player.computerRoom({});
  third.id = "third";
  player.startComputerMatch(third);
  anna.tap("bHeaderBack");
  EXPECT_EQ(anna.waitForAlert().message, anna.t().messages.leaveLosesMatch);
  anna.answerAlert(0);
  anna.waitForState(GameState::Lobby);
  anna.waitFor([&] { return anna.app.journal->debts().empty(); });
  seeFigures({"44", "26"}, "45");
  EXPECT_EQ(anna.app.player.coins, coins);
}

TEST_F(StatisticsJourney, ShowsTheServersFiguresAndCountsTheWins) {
  Phone& anna = guest("Anna");
  setFigures(world(), anna,
             "total_games = 41, total_wins = 25, best_score = 612, highest_word = 'QUARTZ', "
             "highest_word_score = 144, longest_word = 'LIGHTHOUSE', longest_word_score = 170");
  openStatistics(anna);

  // The guest's account is made within this test, so its joining date is today.
  const std::string today = formats::formatLocalTime(anna.engine().wallTime(), "%d %B %Y");
  EXPECT_THAT(anna.texts(), IsSupersetOf({"Anna", "41", "25", "612", "QUARTZ", "144", "LIGHTHOUSE", "170"}));
  EXPECT_TRUE(anna.sees("Playing since : " + today));
  // No match was played, so the mark can only come from the 25 wins that the server reported.
  EXPECT_NE(anna.app.player.achievementMarks[data::achievements::kWinMatches - 1], 0);

  anna.tap("bHeaderBack");
  anna.waitForState(GameState::Lobby);
}

TEST_F(StatisticsJourney, TheJoinDateNamesItsMonthInThePlayersLanguage) {
  Phone& piet = guest("Piet", {.language = rules::Language::Dutch});
  openStatistics(piet);
  // One reading of the clock serves day, month and year, so they agree even if midnight passes
  // meanwhile.
  const std::time_t now = piet.engine().wallTime();
  // "%m" gives "01" to "12", which stoi reads as decimal despite the zero: "09" becomes 9, and
  // index 8 is "september".
  const int month = std::stoi(formats::formatLocalTime(now, "%m"));
  const std::array<std::string, 12> dutchMonths = {"januari",   "februari", "maart",    "april",
                                                   "mei",       "juni",     "juli",     "augustus",
                                                   "september", "oktober",  "november", "december"};
  EXPECT_TRUE(piet.sees(fmt::format("Speelt sinds: {} {} {}", formats::formatLocalTime(now, "%d"),
                                    dutchMonths.at(month - 1), formats::formatLocalTime(now, "%Y"))));
}

TEST_F(StatisticsJourney, TheSettingsLeadBackHereAndOnlyTheKeyLeavesDuringARequest) {
  Phone& anna = guest();
  openStatistics(anna);
  anna.tap("btnSetting");
  anna.arriveAt(GameState::SettingsMenu);
  // Set before going back, because the return to the statistics asks for them again, and that
  // request has to be the one held.
  anna.network().holdReply("getStatistic");
  anna.tap("bHeaderBack");
  anna.waitFor([&] { return anna.network().heldCount() == 1; });
  anna.tap("bHeaderBack");
  // The header's button does nothing while the reply is held, unlike the key below.
  EXPECT_EQ(anna.app.navigator().state(), GameState::Statistics);

  anna.key(engine::Key::Back);
  // The reply arrives after the player has left, and must neither bring the screen back nor write
  // its texts over the lobby.
  anna.network().release();
  anna.waitForAnswers();
  // The screen fades out.
  anna.waitUntilGone("bar_statistic.png");
  EXPECT_EQ(anna.app.navigator().state(), GameState::Lobby);
  EXPECT_FALSE(anna.reads("Playing since"));
}

TEST_F(StatisticsJourney, TheKeyLeavesBothScreensWhileTheyLoad) {
  Phone& anna = guest();
  anna.network().dropRequest("getStatistic");
  anna.network().dropRequest("getUserStatistics");
  for (const auto& [button, load] : {std::pair{"btnStat", "getStatistic"}, {"btnGC", "getUserStatistics"}}) {
    anna.waitForLiveLobby();
    anna.tap(button);
    // The key is pressed only once the request has gone out, so that the screen is left in the
    // middle of loading. The limit of one second shows that leaving does not wait for an answer.
    anna.waitForRequests(load);
    anna.key(engine::Key::Back);
    anna.waitForState(GameState::Lobby, 1s);
  }
}

TEST_F(StatisticsJourney, AReplyWithoutAResultCountsAsNone) {
  Phone& anna = guest();
  // The same empty reply is served six times, so that asking again meets it too, and the alert
  // gets 40 seconds to appear.
  anna.network().answer("getStatistic", okReply("{}"), 6);
  anna.waitForLiveLobby();
  anna.tap("btnStat");
  EXPECT_THAT(anna.waitForAlert(40s).message, StartsWith("72 - "));
  anna.answerAlert();
  // The player stays on the statistics here, whereas a missing connection leads back to the lobby.
  anna.waitForState(GameState::Statistics);
}

TEST_F(StatisticsJourney, WithoutAConnectionBothScreensReturnToTheLobby) {
  Phone& anna = guest();
  anna.network().setOffline(true);
  for (const char* button : {"btnStat", "btnGC"}) {
    anna.waitForLiveLobby();
    anna.tap(button);
    EXPECT_EQ(anna.waitForAlert(40s).title, anna.t().titles.networkError);
    anna.answerAlert();
    // The second round needs this as well: its button is tapped from the lobby.
    anna.waitForState(GameState::Lobby);
  }
}

}  // namespace
}  // namespace quillori::test
