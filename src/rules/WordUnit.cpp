/*
 * Turns the piles of two rows into units and searches them for a given word. canSpell matches the
 * word from its beginning and backtracks, while firstCombination compares letters without regard
 * to their order, so its units come in list order rather than word order. layOut sets a pool of
 * units in the order of the word. A unit's place in its list matters, since the searches try
 * earlier units first.
 */
#include "rules/WordUnit.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "base/Utf8.hpp"

namespace quillori::rules {

using base::countLetters;
using base::firstLetter;
using base::withoutLetters;

namespace {

/// A set of units, one bit for each position in their list.
using UnitSet = std::uint32_t;

void addUnits(WordUnits& units, const Row& row, int y) {
  for (int x = 0; x < kColumns; ++x) {
    const Pile& pile = row[x];
    if (pile.empty()) continue;
    // Only a blank that lies alone is wild; in a larger pile it is part of whatever wordOf reads.
    const bool isWild = pile.size() == 1 && pile.front().isBlank();
    units.push_back({x, y, isWild ? std::string(kAnyLetter) : wordOf(pile), isWild});
  }
}

// With the own piles "qu" and "t" and a wild card, "quit" shrinks to "it", then "t", then nothing,
// which is success.
bool canSpellRest(std::span<const WordUnit> units, std::string_view rest, UnitSet used) {
  if (rest.empty()) return true;
  const char next = rest.front();
  // Piles that read alike lead to the same ends, and trying each of them would multiply the work.
  std::string_view triedPile;
  bool triedWild = false;
  for (std::size_t at = 0; at < units.size(); ++at) {
    const WordUnit& unit = units[at];
    const UnitSet bit = UnitSet{1} << at;
    // While no unit is used the word is still at its beginning, where only the own row may serve.
    if ((used & bit) || (used == 0 && !unit.canBegin())) continue;
    // triedPile holds just the latest pile tried, so a repeat that follows a different pile is
    // tried again; that costs time but cannot change the answer.
    if (unit.isWild ? triedWild : unit.letter.front() != next || unit.letter == triedPile) continue;
    const std::size_t size = unit.fit(rest);
    if (size > 0 && canSpellRest(units, rest.substr(size), used | bit)) return true;
    if (unit.isWild) {
      triedWild = true;
    } else {
      triedPile = unit.letter;
    }
  }
  return false;
}

/// Walks the combinations whose letters all occur in the word, earliest units first.
class CombinationSearch {
 public:
  CombinationSearch(std::span<const WordUnit> units, const std::function<bool(std::string_view)>& allows)
      : units_(units), allows_(allows) {}

  std::optional<WordUnits> run(std::string_view word) {
    extend(0, std::string(word), 0);
    return best_;
  }

 private:
  void extend(std::size_t from, const std::string& unspelt, std::size_t wildCount) {
    const std::size_t sizeToBeat = best_ ? best_->size() : 1;
    // Wild cards take nothing from `unspelt`, so the letters left must equal them in number: for
    // "cat", the units "c", "_" and "t" leave "a" for one wild card. Starting from a size of 1
    // demands two units, and the strict comparison keeps the earliest of equals.
    if (chosen_.size() > sizeToBeat && countLetters(unspelt) == wildCount && allows_(unspelt))
      best_ = chosen_;
    for (std::size_t at = from; at < units_.size(); ++at) {
      const WordUnit& unit = units_[at];
      const auto rest = unit.isWild ? std::optional(unspelt) : withoutLetters(unspelt, unit.letter);
      if (!rest) continue;
      chosen_.push_back(unit);
      extend(at + 1, *rest, wildCount + unit.isWild);
      chosen_.pop_back();
    }
  }

  std::span<const WordUnit> units_;
  const std::function<bool(std::string_view)>& allows_;
  WordUnits chosen_;
  std::optional<WordUnits> best_;
};

}  // namespace

std::size_t WordUnit::fit(std::string_view text) const {
  if (isWild) return firstLetter(text).size();
  return text.starts_with(letter) ? letter.size() : 0;
}

WordUnits wordUnits(const PlayerEntry& other, const PlayerEntry& own) {
  WordUnits units;
  if (!other.isShielded()) addUnits(units, other.row, kOtherRow);
  addUnits(units, own.row, kOwnRow);
  return units;
}

bool canSpell(std::span<const WordUnit> units, std::string_view word) {
  // Each unit needs its own bit of the 32 in UnitSet; a shift by 32 or more would be undefined.
  assert(units.size() <= 2 * kColumns);
  return canSpellRest(units, word, 0);
}

std::optional<WordUnits> firstCombination(std::span<const WordUnit> units, std::string_view word,
                                          const std::function<bool(std::string_view)>& allows) {
  return CombinationSearch(units, allows).run(word);
}

// The first fit is final: for "abc", the own piles "a", "ab" and "c" in that order give nothing,
// because "a" is taken and no pile fits "bc".
WordUnits layOut(WordUnits pool, std::string_view word) {
  WordUnits laid;
  while (!word.empty()) {
    const auto next = std::ranges::find_if(
        pool, [&](const WordUnit& unit) { return (unit.canBegin() || !laid.empty()) && unit.fit(word) > 0; });
    if (next == pool.end()) return {};
    next->letter = word.substr(0, next->fit(word));
    word.remove_prefix(next->letter.size());
    laid.push_back(std::move(*next));
    pool.erase(next);
  }
  return laid;
}

}  // namespace quillori::rules
