// Times the two word searches against their plain forms on full boards, and fails when a target is missed or
// the two forms disagree.

#include <algorithm>
#include <chrono>

#include <fmt/core.h>

#include "rules/BestWordSearch.hpp"
#include "rules/ComputerMove.hpp"
#include "rules/fixtures/Boards.hpp"
#include "rules/fixtures/Files.hpp"
#include "rules/fixtures/PlainSearches.hpp"

namespace {

using namespace quillori::rules;
using namespace quillori::base;
using namespace quillori::test;

constexpr Language kLanguage = Language::English;
constexpr int kRuns = 3;

/// The mean time of one search over several boards, and what it found on each.
struct Timing {
  double milliseconds = 0;
  double slowest = 0;
  std::vector<WordUnits> found;
};

/// Each board counts with its quickest run, which is the one least disturbed by other programs.
template <typename Search>
Timing measure(const std::vector<Room>& boards, int runs, Search search) {
  Timing timing;
  for (const Room& board : boards) {
    std::chrono::duration<double, std::milli> quickest = std::chrono::hours(1);
    WordUnits& found = timing.found.emplace_back();
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      found = search(board);
      quickest = std::min<decltype(quickest)>(quickest, std::chrono::steady_clock::now() - start);
    }
    timing.milliseconds += quickest.count() / boards.size();
    timing.slowest = std::max(timing.slowest, quickest.count());
  }
  return timing;
}

/// Full boards, in turn of loose letters only and of piles of up to four.
std::vector<Room> fullBoards(int count, int wildCards) {
  const auto words = seedList(kLanguage);
  Random random(2024);
  std::vector<Room> boards;
  for (int made = 0; made < count; ++made) {
    boards.push_back(
        randomBoard(kLanguage, words, {.wildCards = wildCards, .longestPile = made % 2 ? 4 : 1}, random));
  }
  return boards;
}

bool report(std::string_view name, const Timing& plain, const Timing& game, double leastSpeedUp) {
  const double speedUp = plain.milliseconds / game.milliseconds;
  const bool isMet = speedUp >= leastSpeedUp;
  fmt::print("{:<30} plain {:8.1f} ms   game {:6.1f} ms (slowest {:5.1f})   speed x{:.2f}, target x{}   {}\n",
             name, plain.milliseconds, game.milliseconds, game.slowest, speedUp, leastSpeedUp,
             isMet ? "ok" : "MISSED");
  return isMet;
}

bool agree(const Timing& plain, const Timing& game) {
  if (plain.found != game.found) fmt::print("The plain search and the game's found different words.\n");
  return plain.found == game.found;
}

bool computerSearchIsFast() {
  const ScratchFolder documents;
  Knowledge knowledge(documents.path(), builtResources());
  knowledge.prepare();
  const auto boards = fullBoards(2, 0);
  const Timing plain = measure(boards, 1, [&](const Room& board) {
    return plainComputerSearch(board, knowledge.fileOf(kLanguage), Level::Hard);
  });
  const Timing game = measure(boards, kRuns, [&](const Room& board) {
    return computerMove::findWord(unitsOf(board), knowledge.words(kLanguage), Level::Hard);
  });
  return report("Computer, hard", plain, game, 200) && agree(plain, game);
}

bool wordOfGodIsFast() {
  const auto search = [](const Room& board) {
    return bestWordSearch::wordOfGod(unitsOf(board), builtDictionary(kLanguage));
  };
  const auto boards = fullBoards(10, 0);
  const Timing plain =
      measure(boards, kRuns, [](const Room& board) { return plainWordOfGod(unitsOf(board), kLanguage); });
  const Timing game = measure(boards, kRuns, search);
  const bool isFastWithout = report("Word of God", plain, game, 1) && agree(plain, game);
  // With two wild cards the plain search needs four million keys, so its time without any is the yardstick.
  const bool isFastWith =
      report("Word of God, two wild cards", plain, measure(fullBoards(10, 2), kRuns, search), 0.1);
  return isFastWithout && isFastWith;
}

}  // namespace

int main() {
  const bool computerPasses = computerSearchIsFast();
  const bool wordOfGodPasses = wordOfGodIsFast();
  return computerPasses && wordOfGodPasses ? 0 : 1;
}
