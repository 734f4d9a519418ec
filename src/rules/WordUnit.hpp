#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Room.hpp"

// What the two word searches have in common.
namespace quillori::rules {

/// The rows of the board as the searching player sees them.
inline constexpr int kOtherRow = 0;
inline constexpr int kOwnRow = 1;

/// The `letter` of a lone wild card.
inline constexpr std::string_view kAnyLetter = "_";

/// One pile, offered to a word search. It is only ever used whole.
struct WordUnit {
  int column = 0;
  /// kOtherRow or kOwnRow.
  int row = kOwnRow;
  /// What the pile reads. In a search's result a lone wild card reads the letter it stands for.
  std::string letter;
  /// The pile is a lone wild card.
  bool isWild = false;

  /// A word has to begin on the player's own row.
  bool canBegin() const { return row == kOwnRow; }

  /// How many bytes at the beginning of `text` the pile can spell; 0 when it does not fit there.
  std::size_t fit(std::string_view text) const;

  bool operator==(const WordUnit&) const = default;
};

using WordUnits = std::vector<WordUnit>;

/// The piles that `own` may use, column by column: first the other player's, unless shielded, then their own.
WordUnits wordUnits(const PlayerEntry& other, const PlayerEntry& own);

/// Whether some of the units spell `word` in any order that begins on the own row. The searches' own rules
/// are stricter and much slower, so they ask this first: it turns nearly every word away within a letter or
/// two.
bool canSpell(std::span<const WordUnit> units, std::string_view word);

/// Of the combinations of two or more units that have exactly the letters of `word`, the largest, and among
/// equals the one with the earliest units. `allows` judges the letters left for its wild cards to stand for.
std::optional<WordUnits> firstCombination(std::span<const WordUnit> units, std::string_view word,
                                          const std::function<bool(std::string_view wildLetters)>& allows);

/// Spells `word` from its beginning, each time with the first unit left in `pool` that fits and never going
/// back. Only a unit of the own row may begin. Empty when that does not reach the end of the word.
WordUnits layOut(WordUnits pool, std::string_view word);

}  // namespace quillori::rules
