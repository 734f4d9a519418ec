/*
 * Spells and scores a pile by running through its cards from the bottom up.
 */
#include "rules/Card.hpp"

namespace quillori::rules {

std::string wordOf(const Pile& pile) {
  std::string word;
  for (const Card& card : pile) {
    word += card.letter;
  }
  return word;
}

int wordValue(const Pile& pile) {
  int pointSum = 0;
  for (const Card& card : pile) {
    pointSum += card.value;
  }
  return wordValue(pointSum, static_cast<int>(pile.size()));
}

int wordValue(int pointSum, int cardCount) {
  // Three cards with 5 points give 15; with 0 points they give 3, with -2 points 1.
  return pointSum <= 0 ? pointSum + cardCount : pointSum * cardCount;
}

}  // namespace quillori::rules
