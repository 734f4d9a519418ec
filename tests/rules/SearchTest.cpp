/*
 * Checks two word searches, wordOfGod and the computer's findWord, first on small boards written
 * by hand and then against slow plain searches on seeded random boards. Both searches work on the
 * units that unitsOf makes of a room, and textOf turns their answer into text so that the chosen
 * piles are compared and not only the word.
 */
#include <gtest/gtest.h>

#include "rules/BestWordSearch.hpp"
#include "rules/ComputerMove.hpp"
#include "rules/fixtures/Boards.hpp"
#include "rules/fixtures/Files.hpp"
#include "rules/fixtures/PlainSearches.hpp"

namespace quillori::test {
namespace {

using namespace rules;
using namespace base;

TEST(WordOfGod, FollowsItsRules) {
  // The first string is the other player's row and the second the searcher's own; spaces part the
  // piles and "-" is an empty one. The answer names each pile by row and column from zero, and is
  // empty when there is no word. In the last case VE@own0 X@own2 would spell VEX, yet EVE is
  // expected.
  const struct {
    const char* name;
    Position position;
    const char* found;
  } cases[] = {{"uses both rows", {"- - S", "C AT"}, "C@own0 AT@own1 S@other2"},
               {"begins on the own row", {"Q", "I"}, ""},
               {"needs two piles", {"", "CAT"}, ""},
               {"never splits a pile", {"", "TA Q"}, ""},
               {"a wild card is never a V", {"", "? ODKA"}, ""},
               {"a wild card can be a W", {"", "? ORLD"}, "W@own0 ORLD@own1"},
               {"tries VEX with its first combination only", {"V", "VE E X"}, "E@own1 VE@own0"}};
  const Dictionary dictionary = builtDictionary(Language::English);
  for (const auto& [name, position, found] : cases) {
    EXPECT_EQ(textOf(bestWordSearch::wordOfGod(unitsOf(roomWith(position)), dictionary)), found) << name;
  }
}

TEST(ComputerSearch, FollowsItsRules) {
  // "Never goes back" is about choices, not columns: for ABA the search takes A, finds no pile for
  // the rest and gives up, although AB followed by A would spell it.
  const struct {
    const char* name;
    Position position;
    std::vector<std::string> words;
    const char* found;
  } cases[] = {
      {"a wild card sorts last", {"", "T A ?"}, {"CAT", "TAX"}, "T@own0 A@own1 X@own2"},
      {"a wild card in front begins", {"", "? T A"}, {"TAX"}, ""},
      {"keeps to its length", {"- - - - - - S", "PLAN ET"}, {"PLANET", "PLANS"}, "PLAN@own0 S@other6"},
      {"begins on its own row", {"C", "AT"}, {"CAT"}, ""},
      {"does not repeat its own word", {"", "C AT S CAT"}, {"CAT", "SAT"}, "S@own2 AT@own1"},
      {"takes a pile once", {"", "MA M A"}, {"MAMAMA", "MAMA"}, "MA@own0 M@own1 A@own2"},
      {"never goes back", {"", "A AB"}, {"ABA"}, ""}};
  for (const auto& [name, position, words, found] : cases) {
    EXPECT_EQ(textOf(computerMove::findWord(unitsOf(roomWith(position)), words, Level::Easy)), found) << name;
  }
}

/// Compares a search with its plain form on seeded boards.
class AgainstPlain : public testing::TestWithParam<Language> {
 protected:
  using Search = std::function<WordUnits(const Room&)>;

  /// The plain searches grow so fast with the board that it has to shrink as wild cards are added.
  void expectSame(int boards, std::array<int, 3> pilesByWildCards, const Search& game, const Search& plain) {
    const auto words = seedList(GetParam());
    Random random(7);
    int withWord = 0;
    for (int count = 0; count < boards; ++count) {
      // Boards have 0, 1 and 2 wild cards in turn. A shield comes on every fifth, so over 24
      // boards it meets each of the three counts.
      const int wildCards = count % 3;
      Room board = randomBoard(GetParam(), words, {pilesByWildCards[wildCards], wildCards}, random);
      board.players[0].effects.shield = count % 5 == 0;
      const WordUnits found = game(board);
      ASSERT_EQ(textOf(found), textOf(plain(board))) << "among " << textOf(unitsOf(board));
      withWord += !found.empty();
    }
    // Two searches that find nothing agree too, so at least 13 of 24 boards must hold a word.
    EXPECT_GT(withWord, boards / 2);
  }
};

TEST_P(AgainstPlain, WordOfGod) {
  const Dictionary dictionary = builtDictionary(GetParam());
  expectSame(
      24, {11, 7, 5},
      [&](const Room& board) { return bestWordSearch::wordOfGod(unitsOf(board), dictionary); },
      [&](const Room& board) { return plainWordOfGod(unitsOf(board), GetParam()); });
}

TEST_P(AgainstPlain, ComputerSearch) {
  // Declared before knowledge, so the folder is removed only after knowledge is gone.
  const ScratchFolder documents;
  Knowledge knowledge(documents.path(), builtResources());
  knowledge.prepare();
  const auto words = knowledge.words(GetParam());
  for (const Level level : kLevels) {
    expectSame(
        24, {8, 8, 7},
        [&](const Room& board) { return computerMove::findWord(unitsOf(board), words, level); },
        [&](const Room& board) { return plainComputerSearch(board, knowledge.fileOf(GetParam()), level); });
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, AgainstPlain, testing::Values(Language::English, Language::Swedish),
                         [](const auto& test) { return std::string(codeOf(test.param)); });

}  // namespace
}  // namespace quillori::test
