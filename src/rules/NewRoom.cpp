/*
 * Builds a match that is ready to play: a shuffled deck, two dealt rows and a room whose times all
 * start at the same moment. `generateRoom` first puts the whole deck into the room and then deals
 * each seat from it in place, so that the deck records which cards are open. The cards still
 * closed are the stock from which later turns refill the rows.
 */
#include "rules/NewRoom.hpp"

#include <span>
#include <stdexcept>

#include <fmt/core.h>

namespace quillori::rules {

using base::Date;
using base::Random;

namespace {

// A letter and how many cards of the deck carry it. It must also be among the language's
// `letterCards`: `shuffledDeck` takes its points with `value()`, which throws when there are none.
struct Stock {
  std::string_view letter;
  int count;
};

// Each deck has 108 cards, in numbers that follow the language's letter frequencies. Letters that a language
// only borrows (Q and W in Swedish, say) have no card; a wild card can still stand for them.
// clang-format off
constexpr Stock kEnglishDeck[] = {
    {"A", 8}, {"B", 2}, {"C", 4}, {"D", 4}, {"E", 10}, {"F", 2}, {"G", 4}, {"H", 4}, {"I", 8}, {"J", 2},
    {"K", 2}, {"L", 4}, {"M", 4}, {"N", 4}, {"O", 8}, {"P", 4}, {"Q", 2}, {"R", 6}, {"S", 4}, {"T", 4},
    {"U", 6}, {"V", 2}, {"W", 2}, {"X", 2}, {"Y", 2}, {kWildLetter, 2}, {"Z", 2}};
constexpr Stock kDutchDeck[] = {
    {"A", 8}, {"B", 2}, {"C", 2}, {"D", 5}, {"E", 17}, {"F", 2}, {"G", 3}, {"H", 2}, {"I", 7}, {"J", 2},
    {"K", 3}, {"L", 4}, {"M", 3}, {"N", 9}, {"O", 7}, {"P", 2}, {"R", 6}, {"S", 5}, {"T", 6}, {"U", 3},
    {"V", 2}, {"W", 2}, {"X", 1}, {"Y", 1}, {kWildLetter, 2}, {"Z", 2}};
constexpr Stock kSwedishDeck[] = {
    {"A", 10}, {"B", 2}, {"C", 1}, {"D", 5}, {"E", 9}, {"F", 2}, {"G", 3}, {"H", 2}, {"I", 6}, {"J", 1},
    {"K", 4}, {"L", 5}, {"M", 3}, {"N", 8}, {"O", 5}, {"P", 2}, {"R", 8}, {"S", 7}, {"T", 8}, {"U", 3},
    {"V", 3}, {"X", 1}, {"Y", 2}, {kWildLetter, 2}, {"Å", 2}, {"Ä", 2}, {"Ö", 2}};
constexpr Stock kIndonesianDeck[] = {
    {"A", 19}, {"B", 3}, {"C", 1}, {"D", 4}, {"E", 8}, {"F", 1}, {"G", 4}, {"H", 2}, {"I", 8}, {"J", 1},
    {"K", 5}, {"L", 4}, {"M", 5}, {"N", 9}, {"O", 3}, {"P", 3}, {"R", 5}, {"S", 5}, {"T", 5}, {"U", 6},
    {"V", 1}, {"W", 1}, {"Y", 2}, {kWildLetter, 2}, {"Z", 1}};
// clang-format on

std::span<const Stock> stockOf(Language language) {
  // The cases must keep step with `kPlayableLanguages`. A language listed there but not here would
  // throw as soon as a match is dealt in it.
  switch (language) {
    case Language::English: return kEnglishDeck;
    case Language::Dutch: return kDutchDeck;
    case Language::Swedish: return kSwedishDeck;
    case Language::Indonesian: return kIndonesianDeck;
    default: throw std::invalid_argument(fmt::format("there is no deck for {}", codeOf(language)));
  }
}

}  // namespace

std::vector<Card> shuffledDeck(Language language, Random& random) {
  std::vector<Card> deck;
  for (const auto& [letter, count] : stockOf(language)) {
    deck.insert(deck.end(), count,
                {.letter = std::string(letter),
                 .value = pointsOf(language, letter).value(),
                 .isNew = true,
                 .isWild = letter == kWildLetter});
  }
  // By the game's rules each card trades places with any card of the deck, not just with a later one.
  for (Card& card : deck) {
    // A card may draw its own place and stay there. Swaps only reorder, so the number of cards of
    // each letter is kept.
    std::swap(card, deck[random.below(deck.size())]);
  }
  // Numbered after the shuffle, so that an index is the card's position in the shuffled deck and
  // not in the stock list.
  for (int index = 0; Card & card : deck) {
    card.index = index++;
  }
  return deck;
}

Row dealRow(int seat, std::vector<Card>& deck) {
  Row row;
  for (int column = 0; column < kColumns; ++column) {
    // Seat 0 takes positions 0, 2, 4 and so on to 12, seat 1 takes 1, 3, 5 and so on to 13, so the
    // two never claim the same card. A deck that is too short makes `at` throw.
    Card& card = deck.at(seat + 2 * column);
    // Marked through the reference, so the deck's own card is open and a later refill passes over
    // it. This comes before the card goes into the row, which thus gets it open as well.
    card.isOpen = true;
    row[column] = {card};
  }
  return row;
}

Room generateRoom(const RoomSeed& seed, Date now, Random& random) {
  const WordRecord noWord{.time = now};
  Room room{.id = seed.id,
            .gameMode = seed.gameMode,
            .language = seed.language,
            .playerToMove = seed.creatorId,
            .creatorId = seed.creatorId,
            .started = now,
            .lastMove = now,
            .cards = shuffledDeck(seed.language, random),
            .lastWord = noWord,
            .longestWord = noWord,
            .stolenWord = noWord,
            .savedWord = noWord};
  // The seat is the player's place in the seed and also the offset of their deal. Both rows take
  // 14 of the 108 cards and leave 94 closed.
  for (int seat = 0; const RoomSeed::Player& player : seed.players) {
    room.players[seat] = {.playerId = player.playerId,
                          .displayName = player.displayName,
                          .social = player.social,
                          .isInvited = true,
                          .lastMove = now,
                          .lastPoke = now,
                          .row = dealRow(seat, room.cards)};
    ++seat;
  }
  return room;
}

}  // namespace quillori::rules
