#include "rules/BestWordSearch.hpp"

#include <algorithm>

#include "base/Utf8.hpp"

namespace quillori::rules::bestWordSearch {

using base::sortLetters;
using base::splitUtf8Letters;

namespace {

/// What a lone wild card is tried as, in every language: no V, and no Ã.
constexpr std::string_view kWildAlphabet = "ABCDEFGHIJKLMNOPQRSTUWXYZÅÄÖÜÑ";

bool areInWildAlphabet(std::string_view letters) {
  return std::ranges::all_of(splitUtf8Letters(letters), [](const std::string& letter) {
    return kWildAlphabet.find(letter) != std::string_view::npos;
  });
}

/// When piles spell the word's beginning, one of them has to be the player's own: a wild card is no way
/// round.
bool passesStartRule(const WordUnits& combination, std::string_view word) {
  bool isSpeltByOther = false;
  for (const WordUnit& unit : combination) {
    if (unit.isWild || unit.fit(word) == 0) continue;
    if (unit.canBegin()) return true;
    isSpeltByOther = true;
  }
  return !isSpeltByOther;
}

WordUnits tryWord(std::span<const WordUnit> units, std::string_view word) {
  if (!canSpell(units, word)) return {};
  auto combination = firstCombination(units, word, areInWildAlphabet);
  if (!combination || !passesStartRule(*combination, word)) return {};
  // A wild card steps in only where no pile fits.
  std::ranges::stable_sort(*combination, {}, &WordUnit::isWild);
  return layOut(std::move(*combination), word);
}

/// The sorted letters of every set of units, each text once.
std::vector<std::string> sortedLettersOf(std::span<const WordUnit> units) {
  std::vector<std::string> sorted = {""};
  for (const WordUnit& unit : units) {
    for (std::size_t at = 0, count = sorted.size(); at < count; ++at) {
      sorted.push_back(sortLetters(sorted[at] + unit.letter));
    }
    std::ranges::sort(sorted);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  }
  return sorted;
}

}  // namespace

WordUnits wordOfGod(std::span<const WordUnit> units, const Dictionary& dictionary) {
  WordUnits found;
  const auto accept = [&](std::string_view word) {
    found = tryWord(units, word);
    return !found.empty();
  };
  // Fourteen piles have at most 16,384 sets of letters to look up, but each wild card multiplies them by the
  // alphabet. Reading the dictionary from its best word down is then the shorter way.
  if (std::ranges::any_of(units, &WordUnit::isWild)) {
    dictionary.findBest(accept);
  } else {
    for (const std::string& word : dictionary.anagramsOf(sortedLettersOf(units))) {
      if (accept(word)) break;
    }
  }
  return found;
}

}  // namespace quillori::rules::bestWordSearch
