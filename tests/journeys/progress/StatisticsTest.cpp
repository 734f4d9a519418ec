#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Steps.hpp"
#include "app/Formats.hpp"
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
  const rules::Dictionary dictionary(
      rules::builtDictionaryPath(phone.engine().areas().resources, rules::Language::English),
      phone.app.dictionaryKey);
  rules::Room room = storedRoom(world, phone.account(), roomId);
  rules::PlayerEntry& own = room.player(phone.app.playerId());
  const rules::WordUnits units = rules::bestWordSearch::wordOfGod(rules::wordUnits({}, own), dictionary);
  rules::Pile word;
  for (const rules::WordUnit& unit : units) {
    word.push_back(std::exchange(own.row.at(unit.column), {}).front());
    word.back().letter = unit.letter;
  }
  const int column = units.at(0).column;
  own.row.at(column) = word;
  world.run(phone.account(), services::Action::EndTurn,
            {{"room", toJson(room)}, {"submitIndex", services::Params{{"a", 2}, {"b", column + 1}}}});
  return word;
}

TEST_F(StatisticsJourney, FinishedMatchesShowHereAndEarnTheFirstTierOfMatchesPlayed) {
  Phone& anna = guest("Anna", {.record = [](PlayerRecord& record) { record.hasRated = true; }});
  const Account bob = world().newAccount("Bob");
  rules::Pile word;
  for (int match = 0; match < 10; ++match) {
    const std::string id = runningGame(world(), anna.account(), bob);
    if (match == 0) word = submitBestWord(world(), anna, id);
    // A match can be finished only when no card is left to deal.
    world().sql(R"(UPDATE rooms SET record = replace(record, '"isOpen":0', '"isOpen":1'))");
    for (int finishes = 0; finishes < 2; ++finishes) {
      const rules::Room room = storedRoom(world(), bob, id);
      world().run(room.playerToMove == bob.id ? bob : anna.account(), services::Action::EndTurn,
                  {{"room", toJson(room)}, {"finishGame", 1}});
    }
  }
  restart(anna);
  anna.waitForLobby();
  EXPECT_NE(anna.app.player.achievementMarks[data::achievements::kPlayMatchStart - 1], 0);

  openStatistics(anna);
  EXPECT_THAT(anna.texts(), IsSupersetOf({"10", "1"}));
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

TEST_F(StatisticsJourney, ShowsTheServersFiguresAndCountsTheWins) {
  Phone& anna = guest("Anna");
  setFigures(world(), anna,
             "total_games = 41, total_wins = 25, best_score = 612, highest_word = 'QUARTZ', "
             "highest_word_score = 144, longest_word = 'LIGHTHOUSE', longest_word_score = 170");
  openStatistics(anna);

  const std::string today = formats::formatLocalTime(anna.engine().wallTime(), "%d %B %Y");
  EXPECT_THAT(anna.texts(), IsSupersetOf({"Anna", "41", "25", "612", "QUARTZ", "144", "LIGHTHOUSE", "170"}));
  EXPECT_TRUE(anna.sees("Playing since : " + today));
  EXPECT_NE(anna.app.player.achievementMarks[data::achievements::kWinMatches - 1], 0);

  anna.tap("bHeaderBack");
  anna.waitForState(GameState::Lobby);
}

TEST_F(StatisticsJourney, TheJoinDateNamesItsMonthInThePlayersLanguage) {
  Phone& piet = guest("Piet", {.language = rules::Language::Dutch});
  openStatistics(piet);
  const std::time_t now = piet.engine().wallTime();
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
  anna.wait(1200ms);
  anna.network().holdReply("getStatistic");
  anna.tap("bHeaderBack");
  anna.wait(200ms);
  anna.tap("bHeaderBack");
  EXPECT_EQ(anna.app.gameState, GameState::Statistics);

  anna.key(engine::Key::Back);
  anna.network().release();
  anna.wait(200ms);
  EXPECT_EQ(anna.app.gameState, GameState::Lobby);
  EXPECT_FALSE(anna.reads("Playing since"));
}

TEST_F(StatisticsJourney, TheKeyLeavesBothScreensWhileTheyLoad) {
  Phone& anna = guest();
  anna.network().dropRequest("getStatistic");
  anna.network().dropRequest("getUserStatistics");
  for (const char* button : {"btnStat", "btnGC"}) {
    anna.wait(1300ms);
    anna.tap(button);
    anna.wait(1s);
    anna.key(engine::Key::Back);
    anna.waitForState(GameState::Lobby, 1s);
  }
}

TEST_F(StatisticsJourney, AReplyWithoutAResultCountsAsNone) {
  Phone& anna = guest();
  anna.network().answer("getStatistic", okReply("{}"), 6);
  anna.wait(1300ms);
  anna.tap("btnStat");
  EXPECT_THAT(anna.waitForAlert(40s).message, StartsWith("72 - "));
  anna.answerAlert();
  anna.waitForState(GameState::Statistics);
}

TEST_F(StatisticsJourney, WithoutAConnectionBothScreensReturnToTheLobby) {
  Phone& anna = guest();
  anna.network().setOffline(true);
  for (const char* button : {"btnStat", "btnGC"}) {
    anna.wait(1300ms);
    anna.tap(button);
    EXPECT_EQ(anna.waitForAlert(40s).title, anna.t().titles.networkError);
    anna.answerAlert();
    anna.waitForState(GameState::Lobby);
  }
}

}  // namespace
}  // namespace quillori::test
