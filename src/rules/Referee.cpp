/*
 * Rules on the end of a turn, on a super swap and on a resignation. For the first two, the last
 * accepted room says whether the player may move, and the room sent with the request is then taken
 * over and brought up to date by the steps of `Turn`. Those steps share the room and its
 * `lastAction`, so their order matters: steals are read before empty columns are refilled, and
 * passes are counted once the action is settled. A resignation changes a copy of the accepted room
 * instead.
 */
#include "rules/Referee.hpp"

#include <algorithm>

namespace quillori::rules {

using base::Date;

namespace {

void countDown(int& counter) {
  if (counter > 0) --counter;
}

// Runs before the turn sets its own marks. A mark set to 1 now therefore stays in the returned
// room and goes to 0 at the next request.
void fadeAnimationMarks(Room& room) {
  for (PlayerEntry& player : room.players) {
    countDown(player.announcements.steal);
    countDown(player.announcements.bigWord);
    countDown(player.announcements.spare);
    countDown(player.announcements.quillori);
  }
}

std::optional<Refusal> checkMover(const Room& accepted, const TurnRequest& request) {
  if (!accepted.isOpen()) return Refusal::MatchClosed;
  if (accepted.playerToMove != request.playerId) return Refusal::NotYourTurn;
  // Asked of the room that was sent, because `Turn` looks the player up in that one.
  if (!request.room.hasPlayer(request.playerId)) return Refusal::NotAPlayer;
  return std::nullopt;
}

// `Turn` uses these numbers as indexes into the row without checking them again. A column that was
// not given passes.
std::optional<Refusal> checkColumns(const TurnRequest& request) {
  for (const auto& column : {request.savedColumn, request.submittedColumn}) {
    if (column && (*column < 0 || *column >= kColumns)) return Refusal::NoSuchColumn;
  }
  return std::nullopt;
}

/// The steps of one accepted turn, each changing the room in place. Constructing it opens the turn.
class Turn {
 public:
  // Keeps references into the room, which must stay in place while the steps run. The action
  // starts as a pass and stays one unless a later step replaces it.
  Turn(Room& room, std::string_view moverId, Date now)
      : room_(room), mover_(room.player(moverId)), opponent_(room.opponentOf(moverId)), now_(now) {
    ++mover_.turnsTaken;
    room_.playerToMove = mover_.playerId;
    room_.lastMove = mover_.lastMove = now;
    mover_.lastPoke = opponent_.lastPoke = now;
    room_.lastAction = {.kind = Action::Pass};
    room_.savedWord = room_.stolenWord = {.value = 0, .time = now};
  }

  // Only notes the word: the pile stays on the board and the score does not change.
  void save(int column) {
    room_.savedWord = recordOf(mover_.row[column]);
    room_.lastAction = {Action::Save, room_.savedWord.word, room_.savedWord.value};
  }

  WordRecord submit(int column) {
    const WordRecord word = score(mover_.row[column]);
    // Strictly more: a word worth exactly `kBigWordValue` is not announced.
    if (word.value > kBigWordValue) mover_.announcements.bigWord = 1;
    room_.lastAction = {Action::Submit, word.word, word.value};
    return {word.word, word.value};
  }

  // Piles that are not words stay where they are and prevent the bonus. Clearing the row doubles
  // the whole match score, this turn's words included: 30 points and a last word of 12 make 84.
  // The match is completed only when the opponent had finished before.
  void finish() {
    for (Pile& pile : mover_.row) {
      if (isWord(pile)) score(pile);
    }
    if (std::ranges::all_of(mover_.row, &Pile::empty)) {
      mover_.announcements.quillori = 1;
      mover_.score *= 2;
    }
    room_.lastAction = {.kind = Action::Finish};
    mover_.hasFinished = true;
    room_.completed = opponent_.hasFinished;
  }

  /// Several words taken in one turn are noted as one text, with the value of the last.
  void noteSteals(const Room& accepted) {
    const Row& before = accepted.opponentOf(mover_.playerId).row;
    for (int column = 0; column < kColumns; ++column) {
      // A steal is a column that held a word in the accepted room and is empty now. A lone letter
      // that has gone, or a pile replaced by another, does not count.
      if (!opponent_.row[column].empty() || !isWord(before[column])) continue;
      mover_.announcements.steal = opponent_.announcements.steal = 1;
      room_.stolenWord.word += wordOf(before[column]);
      room_.stolenWord.value = wordValue(before[column]);
    }
  }

  void refill() {
    for (PlayerEntry& player : room_.players) {
      for (Pile& pile : player.row) {
        if (!pile.empty()) continue;
        // The first closed card in deck order. The seats are served in their order, whoever moved,
        // and once the deck runs out the remaining gaps stay empty.
        const auto next = std::ranges::find(room_.cards, false, &Card::isOpen);
        if (next == room_.cards.end()) return;
        next->isOpen = true;
        pile = {*next};
      }
    }
  }

  // Both shields go down at the end of each full turn. A shield raised to 2 is 1 after its owner's
  // turn and 0 after the opponent's.
  void countDownShields() {
    countDown(mover_.effects.shield);
    countDown(opponent_.effects.shield);
  }

  /// The mover's own swap is this turn's action. Their super swap is not: it was reported when it was made.
  void settleSwapMark() {
    if (!room_.swapMark) return;
    const SwapMark& mark = *room_.swapMark;
    const bool isMovers = mark.playerId == mover_.playerId;
    // True in two cases: the mover's own super swap, and an ordinary swap left from the opponent's
    // turn. An ordinary swap by the mover gets past this and becomes the action, so that
    // `countPasses` does not take the turn for a pass.
    if (isMovers == mark.isSuper) {
      room_.swapMark.reset();
    } else {
      room_.lastAction = {.kind = mark.isSuper ? Action::SuperSwap : Action::Swap, .amount = mark.amount};
    }
  }

  // The mover's mark is kept after it is reported, so that `settleSwapMark` can recognise and drop
  // it when the turn really ends.
  void settleSuperSwapMark() {
    if (room_.swapMark && room_.swapMark->playerId != mover_.playerId) room_.swapMark.reset();
    if (room_.swapMark) room_.lastAction = {.kind = Action::SuperSwap, .amount = room_.swapMark->amount};
  }

  // A charge outlives its owner's turn and goes when the other player's turn is processed.
  void dropOldCharge() {
    if (room_.chargeMark && room_.chargeMark->playerId != mover_.playerId) room_.chargeMark.reset();
  }

  void countPasses() {
    if (room_.lastAction.kind == Action::Pass) {
      mover_.passesInRow = mover_.passesInRow.value_or(0) + 1;
    } else {
      // Any other action breaks the run for both players, not just for the mover.
      mover_.passesInRow = opponent_.passesInRow = 0;
    }
  }

  void handOver() { room_.playerToMove = opponent_.playerId; }

 private:
  WordRecord recordOf(const Pile& pile) const { return {wordOf(pile), wordValue(pile), now_}; }

  /// Takes the pile off the board and credits its value.
  WordRecord score(Pile& pile) {
    // Recorded before the pile is cleared, since its word and value are read from the cards.
    const WordRecord word = recordOf(pile);
    room_.lastWord = word;
    // On equal length the earlier word keeps the record.
    if (word.word.size() > room_.longestWord.word.size()) room_.longestWord = word;
    mover_.score += word.value;
    pile.clear();
    return word;
  }

  Room& room_;
  PlayerEntry& mover_;
  PlayerEntry& opponent_;
  Date now_;
};

}  // namespace

std::string_view describe(Refusal refusal) {
  switch (refusal) {
    case Refusal::NoMatch: return "no match has been started";
    case Refusal::MatchClosed: return "the match is over";
    case Refusal::NotYourTurn: return "it is the other player's turn";
    case Refusal::NotAPlayer: return "the player is not in this match";
    case Refusal::NoSuchColumn: return "there is no such column";
  }
  // Reached only by a value outside the enum. Without a default case, compilers can warn when a
  // new refusal has no text.
  return {};
}

Ruling endTurn(const Room& accepted, TurnRequest request, Date now) {
  auto refusal = checkMover(accepted, request);
  if (!refusal) refusal = checkColumns(request);
  // Only the room is moved out of the request, so the player id and the columns can still be read
  // below.
  Ruling ruling{std::move(request.room), refusal};
  fadeAnimationMarks(ruling.room);
  if (refusal) return ruling;

  Turn turn(ruling.room, request.playerId, now);
  // At most one of these is carried out, a save before a submission before a finish. With none,
  // the turn is a pass, or a swap if the room carries the mover's mark.
  if (request.savedColumn) {
    turn.save(*request.savedColumn);
  } else if (request.submittedColumn) {
    ruling.submittedWord = turn.submit(*request.submittedColumn);
  } else if (request.finishes) {
    turn.finish();
  }
  turn.noteSteals(accepted);
  turn.refill();
  turn.countDownShields();
  turn.settleSwapMark();
  turn.dropOldCharge();
  turn.countPasses();
  turn.handOver();
  return ruling;
}

// The turn does not pass on: there is no `handOver`, and the shields are not counted down, so the
// same player goes on to end the turn with `endTurn`.
Ruling endTurnSuperSwap(const Room& accepted, TurnRequest request, Date now) {
  const auto refusal = checkMover(accepted, request);
  Ruling ruling{std::move(request.room), refusal};
  fadeAnimationMarks(ruling.room);
  if (refusal) return ruling;

  Turn turn(ruling.room, request.playerId, now);
  turn.noteSteals(accepted);
  turn.refill();
  turn.settleSuperSwapMark();
  turn.dropOldCharge();
  turn.countPasses();
  return ruling;
}

// May come from either player, whoever is to move. The turn goes to the opponent, and no step of
// `Turn` runs, so scores and piles stay as they were.
Ruling resignGame(const Room& accepted, std::string_view playerId, Date now) {
  if (!accepted.isOpen()) return {accepted, Refusal::MatchClosed};
  if (!accepted.hasPlayer(playerId)) return {accepted, Refusal::NotAPlayer};
  Room room = accepted;
  room.playerToMove = room.opponentOf(playerId).playerId;
  room.lastMove = now;
  room.resigned = true;
  return {std::move(room)};
}

}  // namespace quillori::rules
