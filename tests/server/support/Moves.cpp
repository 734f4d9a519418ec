/*
 * Builds turns by changing a copy of the room, so the room passed in stays as it was. The helpers
 * start from a plain pass and then mark what was saved, submitted or swapped. CasualPlayer chooses
 * among them by trying combinations of piles against its dictionary, and takes the first that
 * fits.
 */
#include "server/support/Moves.hpp"

#include <algorithm>
#include <vector>

namespace quillori::test {
namespace {

using rules::Room;
using rules::TurnRequest;

constexpr std::size_t kLongestSavedWord = 3;

auto& pileAt(auto& room, int pile) {
  return pile < kTheirs ? room.player(room.playerToMove).row[pile]
                        : room.opponentOf(room.playerToMove).row[pile - kTheirs];
}

// Empties the piles in the order given and puts all their cards on the first. The list must not be
// empty, and a pile named twice adds nothing the second time.
TurnRequest stack(const Room& room, std::initializer_list<int> piles) {
  TurnRequest turn = pass(room);
  rules::Pile word;
  for (const int pile : piles) {
    std::ranges::move(std::exchange(pileAt(turn.room, pile), {}), std::back_inserter(word));
  }
  pileAt(turn.room, *piles.begin()) = word;
  return turn;
}

/// The piles that may go into a word, the opponent's words first.
std::vector<int> usablePiles(const Room& room) {
  std::vector<int> piles;
  const int reach = room.opponentOf(room.playerToMove).isShielded() ? kTheirs : 2 * kTheirs;
  for (int pile = 0; pile < reach; ++pile) {
    if (!pileAt(room, pile).empty() && !pileAt(room, pile).front().isBlank()) piles.push_back(pile);
  }
  // With an opponent's word at kTheirs + 1 and other piles at 0, 2 and kTheirs, the order becomes
  // kTheirs + 1, 0, 2, kTheirs.
  std::ranges::stable_partition(
      piles, [&](int pile) { return pile >= kTheirs && rules::isWord(pileAt(room, pile)); });
  return piles;
}

}  // namespace

TurnRequest pass(const Room& room) {
  return {room, room.playerToMove};
}

TurnRequest finish(const Room& room) {
  return {.room = room, .playerId = room.playerToMove, .finishes = true};
}

TurnRequest save(const Room& room, std::initializer_list<int> piles) {
  TurnRequest turn = stack(room, piles);
  turn.savedColumn = *piles.begin();
  return turn;
}

TurnRequest submit(const Room& room, std::initializer_list<int> piles) {
  TurnRequest turn = stack(room, piles);
  turn.submittedColumn = *piles.begin();
  return turn;
}

TurnRequest swapAway(const Room& room, std::initializer_list<int> columns, bool isSuper) {
  TurnRequest turn = pass(room);
  for (const int column : columns) {
    pileAt(turn.room, column).clear();
  }
  turn.room.swapMark = {room.playerToMove, static_cast<int>(columns.size()), isSuper};
  return turn;
}

TurnRequest CasualPlayer::turnIn(const Room& room) {
  if (room.closedCards() == 0) return finish(room);
  const auto piles = usablePiles(room);
  const auto text = [&](int pile) { return rules::wordOf(pileAt(room, pile)); };
  // The outer loop picks the second pile, so the opponent's words are tried with every own pile
  // before anything else is.
  for (const int second : piles) {
    for (const int first : piles) {
      if (first >= kTheirs || first == second) continue;
      const auto pair = text(first) + text(second);
      // A pair of 3 characters is saved and one of 4 is submitted.
      if (knows(pair)) return (pair.size() > kLongestSavedWord ? submit : save)(room, {first, second});
      for (const int third : piles) {
        // A pair of 2 characters is not extended, so whatever is submitted here has at least 4.
        if (pair.size() > 2 && third != first && third != second && knows(pair + text(third))) {
          return submit(room, {first, second, third});
        }
      }
    }
  }
  const rules::Row& own = room.player(room.playerToMove).row;
  const auto word = std::ranges::find_if(own, rules::isWord);
  if (word != own.end()) return submit(room, {static_cast<int>(word - own.begin())});
  return room.closedCards() > rules::kSwapReserve ? swapAway(room, {0, 1, 2}) : pass(room);
}

bool CasualPlayer::knows(const std::string& word) {
  // Each string is looked up once. A failed lookup is remembered as well, as false.
  const auto [entry, isNew] = lookedUp_.try_emplace(word);
  if (isNew) entry->second = dictionary_.contains(word);
  return entry->second;
}

}  // namespace quillori::test
