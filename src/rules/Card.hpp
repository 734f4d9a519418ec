#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Json.hpp"
#include "rules/Language.hpp"

namespace quillori::rules {

/// One physical card of a match.
struct Card {
  /// The card's position in the room's `cards`, and its identity.
  int index = 0;
  /// kWildLetter for a wild card that has no letter yet.
  std::string letter;
  /// What the card adds to a word: its points.
  int value = 0;
  /// It has been dealt. This stays so after the card has left the board.
  bool isOpen = false;
  /// It has not been shown yet, and flies in at the next lay-out.
  bool isNew = false;
  bool isWild = false;
  base::UnknownFields unknown;

  /// A wild card that still stands for any letter.
  bool isBlank() const { return letter == kWildLetter; }

  bool operator==(const Card&) const = default;
};

/// The cards of one column, bottom first, which is the order in which they read.
using Pile = std::vector<Card>;

inline constexpr int kColumns = 7;

/// One player's side of the board.
using Row = std::array<Pile, kColumns>;

/// Two cards or more make a word; a single card is a loose letter.
inline bool isWord(const Pile& pile) {
  return pile.size() >= 2;
}

/// The pile's letters, joined.
std::string wordOf(const Pile& pile);

/// The sum of the points times the number of cards; a pile without points is worth its number of cards.
int wordValue(const Pile& pile);
int wordValue(int pointSum, int cardCount);

}  // namespace quillori::rules
