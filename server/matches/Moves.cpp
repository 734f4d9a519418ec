#include "server/matches/Moves.hpp"

#include <algorithm>
#include <map>
#include <ranges>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quillori::server {
namespace {

using rules::Card;
using rules::kColumns;
using rules::Pile;
using rules::PlayerEntry;
using rules::Room;

constexpr std::size_t kMaxUnknownBytes = 2048;
constexpr int kMaxUnknownDepth = 8;

int depthOf(const base::Json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const base::Json& child : value) {
    deepest = std::max(deepest, depthOf(child));
  }
  return deepest + 1;
}

/// The opponent has to read these inside a reply and send them back. Unbounded, they could make the one too
/// deep and the other too large.
const base::UnknownFields& passedThrough(const base::UnknownFields& unknown) {
  const base::Json fields = unknown.addedTo(base::Json::object());
  if (base::toText(fields).size() > kMaxUnknownBytes || depthOf(fields) > kMaxUnknownDepth) {
    throw UnfairTurn("the unknown fields are too large");
  }
  return unknown;
}
// It hands back what it was given, which a temporary would not outlive.
const base::UnknownFields& passedThrough(base::UnknownFields&&) = delete;

bool haveSameCards(const Pile& a, const Pile& b) {
  return std::ranges::equal(a, b, {}, &Card::index, &Card::index);
}

/// Lifts every card that the player may move, then lays them down as the sent room has them. What is still in
/// hand afterwards was swapped away, is a called card that stays where it was, or has been made to vanish.
class Replay {
 public:
  Replay(const Room& stored, const rules::TurnRequest& sent)
      : stored_(stored),
        sent_(sent),
        turn_{{stored, sent.playerId, sent.savedColumn, sent.submittedColumn, sent.finishes}},
        room_(turn_.request.room),
        mover_(room_.player(sent.playerId)) {}

  CheckedTurn run(bool isSuperSwap) && {
    if (!sent_.room.hasPlayer(mover_.playerId)) throw UnfairTurn("the room does not name its players");
    for (PlayerEntry& player : room_.players) {
      const PlayerEntry& claimed = sent_.room.player(player.playerId);
      if (claimed.score != player.score) throw UnfairTurn("a score differs from the stored one");
      if (claimed.turnsTaken != player.turnsTaken) throw UnfairTurn("the room is from another turn");
      // Each player's client keeps its own; the mover can neither write nor wipe the opponent's.
      if (&player == &mover_) player.unknown = passedThrough(claimed.unknown);
    }
    room_.unknown = passedThrough(sent_.room.unknown);
    checkFinish();
    liftOwnCards();
    liftStolenPiles();
    layDown();
    checkStacking();
    markSwap(isSuperSwap);
    return std::move(turn_);
  }

 private:
  enum class Origin { LooseLetter, Called, Other };

  struct Lifted {
    Card card;
    Origin origin;
  };

  /// Between them these leave each player one finish, and so one chance to double their score.
  void checkFinish() const {
    if (sent_.finishes && room_.closedCards() > 0) throw UnfairTurn("the deck is not empty yet");
    if (!sent_.finishes && room_.opponentOf(mover_.playerId).hasFinished) {
      throw UnfairTurn("the opponent has finished");
    }
  }

  void lift(Pile& pile, Origin origin) {
    for (const Card& card : pile) {
      hand_[card.index] = {card, origin};
    }
    pile.clear();
  }

  void liftOwnCards() {
    for (Pile& pile : mover_.row) {
      lift(pile, rules::isWord(pile) ? Origin::Other : Origin::LooseLetter);
    }
    for (const auto& index : mover_.effects.calledCards) {
      if (index) hand_[*index] = {room_.cards[*index], Origin::Called};
    }
  }

  void liftStolenPiles() {
    PlayerEntry& opponent = room_.opponentOf(mover_.playerId);
    const rules::Row& claimed = sent_.room.opponentOf(mover_.playerId).row;
    for (int column = 0; column < kColumns; ++column) {
      Pile& pile = opponent.row[column];
      for (Card& card : pile) {
        card.isNew = false;
      }
      if (haveSameCards(pile, claimed[column])) continue;
      if (!claimed[column].empty()) throw UnfairTurn("the opponent's piles can only be taken whole");
      if (opponent.isShielded()) throw UnfairTurn("the opponent's row is shielded");
      lift(pile, Origin::Other);
    }
  }

  void layDown() {
    const rules::Row& claimed = sent_.room.player(mover_.playerId).row;
    for (int column = 0; column < kColumns; ++column) {
      for (const Card& claim : claimed[column]) {
        auto lifted = hand_.extract(claim.index);
        if (!lifted) throw UnfairTurn("a card was not on the board");
        Card& card = mover_.row[column].emplace_back(std::move(lifted.mapped().card));
        card.isNew = false;
        std::ranges::replace(mover_.effects.calledCards, card.index, std::optional<int>());
        if (claim.letter != card.letter) chooseLetter(card, claim.letter);
        if (claim.value != card.value) charge(card, claim.value, rules::isWord(claimed[column]));
      }
    }
  }

  void chooseLetter(Card& card, const std::string& letter) {
    if (!card.isBlank() || !rules::pointsOf(room_.language, letter))
      throw UnfairTurn("a card's letter was changed");
    card.letter = room_.cards[card.index].letter = letter;
  }

  /// A charge only holds inside a word; a loose letter falls back to its own points.
  void charge(Card& card, int value, bool isInWord) {
    const auto& mark = sent_.room.chargeMark;
    if (value != rules::kChargedPoints || !mark || mark->cardIndex != card.index ||
        mark->playerId != mover_.playerId) {
      throw UnfairTurn("a card's points were changed");
    }
    if (!isInWord) return;
    card.value = room_.cards[card.index].value = value;
    room_.chargeMark = {card.index, mover_.playerId, passedThrough(mark->unknown)};
    turn_.chargesCard = true;
  }

  /// The game builds one pile a turn, on one column of the player's own row, by stacking whole piles on the
  /// one that lies there: the player's own, the opponent's, and called cards. Only a called card can begin a
  /// pile on an empty column. Every other column keeps its pile or gives it up whole.
  void checkStacking() const {
    struct Stackable {
      Pile pile;
      bool isCalled = false;
    };
    const std::string& mover = mover_.playerId;
    const rules::Row& before = stored_.player(mover).row;
    // By first card.
    std::map<int, Stackable> stackable;
    for (const rules::Row* row : {&before, &stored_.opponentOf(mover).row}) {
      for (const Pile& pile : *row) {
        if (!pile.empty()) stackable[pile.front().index] = {pile};
      }
    }
    for (const auto& index : stored_.player(mover).effects.calledCards) {
      if (index) stackable[*index] = {{stored_.cards[*index]}, true};
    }
    const auto isAt = [](const Pile& pile, std::size_t at, const Pile& part) {
      return at + part.size() <= pile.size() &&
             std::ranges::equal(part, pile | std::views::drop(at) | std::views::take(part.size()), {},
                                &Card::index, &Card::index);
    };

    std::optional<int> built;
    for (int column = 0; column < kColumns; ++column) {
      const Pile& pile = sent_.room.player(mover).row[column];
      if (pile.empty() || haveSameCards(pile, before[column])) continue;
      if (built) throw UnfairTurn("a turn builds one pile");
      built = column;
      if (!isAt(pile, 0, before[column])) throw UnfairTurn("a pile's order was changed");
      for (std::size_t at = before[column].size(); at < pile.size();) {
        const auto stacked = stackable.find(pile[at].index);
        if (stacked == stackable.end() || !isAt(pile, at, stacked->second.pile)) {
          throw UnfairTurn("piles are stacked whole");
        }
        if (at == 0 && !stacked->second.isCalled) {
          throw UnfairTurn("only a called card can begin a pile on an empty column");
        }
        at += stacked->second.pile.size();
      }
    }
  }

  int countInHand(Origin origin) const {
    return std::ranges::count(hand_, origin, [](const auto& entry) { return entry.second.origin; });
  }

  /// Without a swap in this turn the stored mark stays, for the referee to retire.
  void markSwap(bool isSuper) {
    const int swapped = countInHand(Origin::LooseLetter);
    const auto& mark = sent_.room.swapMark;
    const bool isMarked = mark && mark->playerId == mover_.playerId;
    if (countInHand(Origin::Other) > 0 || (swapped > 0 && !isMarked))
      throw UnfairTurn("a card has left the board");
    if (swapped == 0) {
      if (isSuper) throw UnfairTurn("no card is swapped");
      return;
    }
    if (room_.closedCards() <= rules::kSwapReserve) {
      throw UnfairTurn(fmt::format("a swap needs more than {} closed cards", rules::kSwapReserve));
    }
    if (sent_.savedColumn || sent_.submittedColumn || sent_.finishes)
      throw UnfairTurn("a swap takes the whole turn");
    room_.swapMark = {mover_.playerId, swapped, isSuper, passedThrough(mark->unknown)};
  }

  const Room& stored_;
  const rules::TurnRequest& sent_;
  CheckedTurn turn_;
  Room& room_;
  PlayerEntry& mover_;
  std::map<int, Lifted> hand_;
};

/// Looks up the piles that the turn builds, saves or scores.
void checkWords(const Room& stored, const rules::TurnRequest& turn, const rules::Dictionary& dictionary) {
  const rules::Row& before = stored.player(turn.playerId).row;
  const rules::Row& after = turn.room.player(turn.playerId).row;
  for (int column = 0; column < kColumns; ++column) {
    const Pile& pile = after[column];
    const bool isNamed = column == turn.savedColumn || column == turn.submittedColumn;
    const bool matters = rules::isWord(pile) && (turn.finishes || !haveSameCards(pile, before[column]));
    if (!isNamed && !matters) continue;
    const auto word = rules::wordOf(pile);
    if (!rules::isWord(pile) || std::ranges::any_of(pile, &Card::isBlank) || !dictionary.contains(word)) {
      throw UnfairTurn(fmt::format("\"{}\" is not a word", word));
    }
  }
}

}  // namespace

CheckedTurn checkTurn(const Room& stored, const rules::TurnRequest& sent, bool isSuperSwap,
                      const rules::Dictionary& dictionary) {
  CheckedTurn turn = Replay(stored, sent).run(isSuperSwap);
  checkWords(stored, turn.request, dictionary);
  return turn;
}

}  // namespace quillori::server
