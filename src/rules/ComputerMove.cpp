#include "rules/ComputerMove.hpp"

#include <algorithm>
#include <iterator>

#include "base/Utf8.hpp"

namespace quillori::rules::computerMove {

using base::countLetters;
using base::Date;
using base::Random;
using base::sortLetters;
using base::splitUtf8Letters;
using base::withoutLetters;

namespace {

/// With this share of the cards left, or less, words are saved for the finish instead of submitted.
constexpr int kSavingPercent = 30;
/// With this many cards left, or fewer, the computer no longer swaps.
constexpr int kTooFewToSwap = 10;
/// After this many passes by the two players together, the computer does something else.
constexpr int kPassesBeforeActing = 2;

/// The computer is meant to be a little blind with wild cards. It sorts them as "_", after Z, and sees a word
/// only when the letters they stand for sort into those same places: A, T and a wild card give TAX, never
/// CAT.
bool sortsIntoPlace(std::string_view word, std::string_view wildLetters) {
  const std::string wilds(countLetters(wildLetters), kAnyLetter.front());
  const auto key =
      splitUtf8Letters(sortLetters(withoutLetters(std::string(word), wildLetters).value() + wilds));
  return std::ranges::equal(
      key, splitUtf8Letters(sortLetters(word)),
      [](const auto& wanted, const auto& letter) { return wanted == kAnyLetter || wanted == letter; });
}

/// Lays the word's other piles on its first, and returns that one's column.
int stackWord(const WordUnits& word, PlayerEntry& other, PlayerEntry& own) {
  Pile stacked;
  for (const WordUnit& unit : word) {
    Pile& pile = (unit.row == kOwnRow ? own : other).row[unit.column];
    if (unit.isWild) pile.front().letter = unit.letter;
    std::ranges::move(pile, std::back_inserter(stacked));
    pile.clear();
  }
  own.row[word.front().column] = std::move(stacked);
  return word.front().column;
}

void markCardsSeen(Room& room) {
  for (PlayerEntry& player : room.players) {
    if (player.isShielded()) continue;
    for (Pile& pile : player.row) {
      for (Card& card : pile) {
        card.isNew = false;
      }
    }
  }
}

template <typename Predicate>
std::vector<int> columnsWhere(const Row& row, Predicate holds) {
  std::vector<int> columns;
  for (int column = 0; column < kColumns; ++column) {
    if (holds(row[column])) columns.push_back(column);
  }
  return columns;
}

/// Every choice of one or more of the columns is equally likely.
void swapSome(const std::vector<int>& columns, TurnRequest& request, Random& random) {
  std::vector<int> chosen;
  while (chosen.empty()) {
    std::ranges::copy_if(columns, std::back_inserter(chosen), [&](int) { return random.coinFlip(); });
  }
  for (const int column : chosen) {
    request.room.player(request.playerId).row[column].clear();
  }
  request.room.swapMark = SwapMark{request.playerId, static_cast<int>(chosen.size())};
}

Move playWord(TurnRequest request, const WordUnits& word) {
  Room& room = request.room;
  const int column = stackWord(word, room.opponentOf(request.playerId), room.player(request.playerId));
  markCardsSeen(room);
  if (room.closedCards() == 0) {
    request.finishes = true;
  } else if (room.closedCards() * 100 <= kSavingPercent * std::ssize(room.cards)) {
    request.savedColumn = column;
  } else {
    request.submittedColumn = column;
  }
  return {std::move(request)};
}

Move playWithoutWord(TurnRequest request, Random& random) {
  // A count the room lacks is no pass yet, and the room has it from now on.
  for (PlayerEntry& player : request.room.players)
    player.passesInRow = player.passesInRow.value_or(0);
  const Room& room = request.room;
  const Row& row = room.player(request.playerId).row;
  const auto words = columnsWhere(row, isWord);
  const auto looseLetters = columnsWhere(row, [](const Pile& pile) { return pile.size() == 1; });
  const bool hasToAct = *room.players[0].passesInRow + *room.players[1].passesInRow >= kPassesBeforeActing;

  bool resigns = false;
  if (room.closedCards() == 0) {
    request.finishes = true;
  } else if (hasToAct && room.closedCards() > kTooFewToSwap && !looseLetters.empty()) {
    swapSome(looseLetters, request, random);
  } else if (hasToAct && !words.empty()) {
    request.submittedColumn = random.pick(words);
  } else {
    resigns = hasToAct;
  }
  return {std::move(request), resigns};
}

}  // namespace

WordUnits findWord(std::span<const WordUnit> units, std::span<const std::string> words, Level level) {
  WordUnits ownFirst(units.begin(), units.end());
  std::ranges::stable_partition(ownFirst, &WordUnit::canBegin);

  for (const std::string& word : words) {
    if (!canSpell(units, word) || static_cast<int>(countLetters(word)) > letterCapOf(level)) continue;
    const auto standsAlready = [&](const WordUnit& unit) { return unit.canBegin() && unit.letter == word; };
    if (std::ranges::any_of(units, standsAlready)) continue;

    // Any combination of piles may bring a word to mind; the piles that lay it need not be the same.
    const auto isSeen = [&](std::string_view wildLetters) { return sortsIntoPlace(word, wildLetters); };
    WordUnits laid = layOut(ownFirst, word);
    if (!laid.empty() && firstCombination(units, word, isSeen)) return laid;
  }
  return {};
}

Move chooseMove(Room room, std::string_view playerId, Level level, const Knowledge& knowledge,
                Random& random) {
  const PlayerEntry& own = room.player(playerId);
  const WordUnits units = own.isShielded() ? WordUnits{} : wordUnits(room.opponentOf(playerId), own);
  const WordUnits word = findWord(units, knowledge.words(room.language), level);
  std::string id(playerId);  // Copied first, as it may lie in the room.
  TurnRequest request{std::move(room), std::move(id)};
  return word.empty() ? playWithoutWord(std::move(request), random) : playWord(std::move(request), word);
}

Result playTurn(Room room, Level level, const Knowledge& knowledge, DeviceReferee& referee, Date now,
                Random& random) {
  auto [request, resigns] = chooseMove(std::move(room), botIdOf(level), level, knowledge, random);
  Ruling ruling =
      resigns ? referee.resignGame(std::move(request), now) : referee.endTurn(std::move(request), now);
  return {ruling.isAccepted(), std::move(ruling.room)};
}

}  // namespace quillori::rules::computerMove
