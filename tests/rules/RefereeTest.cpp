/*
 * Plays single turns through the referee and checks the board, the score and what is left to
 * announce. A Play fills in a turn request, requestOf applies it to a copy of the room for the
 * player to move, and after has endTurn rule on it and returns the new room, ready for the next
 * turn. DeviceReferee is tested apart, because it holds the match between calls and must leave it
 * alone when it refuses.
 */
#include <functional>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "rules/DeviceReferee.hpp"
#include "rules/fixtures/Boards.hpp"

namespace quillori::test {
namespace {

using namespace rules;

using Play = std::function<void(TurnRequest&)>;

// A request left as it is counts as a pass.
const Play pass = [](TurnRequest&) {};
const Play finish = [](TurnRequest& turn) { turn.finishes = true; };

Play submit(int column) {
  return [=](TurnRequest& turn) { turn.submittedColumn = column; };
}

/// Lays the given piles of the second player on the first player's first column, and saves that.
Play takeAndSave(std::vector<int> columns) {
  // The columns are stacked in the order given, so 0 and 1 turn C with AT and NIP into CATNIP.
  return [=](TurnRequest& turn) {
    for (const int column : columns) {
      stack(turn.room.players[1].row[column], turn.room.players[0].row[0]);
    }
    turn.savedColumn = 0;
  };
}

// The request brings the board with the column already emptied, and the mark carries the count, 1;
// endTurn refills the gap.
Play swapFirstColumn(bool isSuper) {
  return [=](TurnRequest& turn) {
    turn.room.player(turn.playerId).row[0].clear();
    turn.room.swapMark = SwapMark{turn.playerId, 1, isSuper};
  };
}

TurnRequest requestOf(const Room& room, const Play& play) {
  TurnRequest request{room, room.playerToMove};
  play(request);
  return request;
}

Room after(const Room& room, const Play& play) {
  const Ruling ruling = endTurn(room, requestOf(room, play), kLater);
  EXPECT_TRUE(ruling.isAccepted());
  return ruling.room;
}

/// The first player's score and all that the turn leaves to announce.
std::string outcomeOf(const Room& room) {
  const PlayerEntry& mover = room.players[0];
  const LastAction& action = room.lastAction;
  std::string text = fmt::format("action {}:{}:{} score {}", static_cast<int>(action.kind), action.word,
                                 action.amount, mover.score);
  if (!room.lastWord.word.empty())
    text += fmt::format(" last {} longest {}", room.lastWord.word, room.longestWord.word);
  // Written when both players have the steal announced, so one told to a single side shows up as
  // missing.
  if (mover.announcements.steal && room.players[1].announcements.steal) {
    text += fmt::format(" stole {}:{}", room.stolenWord.word, room.stolenWord.value);
  }
  if (mover.announcements.bigWord) text += " big";
  if (mover.announcements.quillori) text += " quillori";
  return text;
}

TEST(Referee, ResolvesEachKindOfTurn) {
  const struct {
    const char* name;
    Position position;
    Play play;
    const char* outcome;
    const char* rows;
  } cases[] = {
      {"pass", {"A", "B", 0}, pass, "action 0::0 score 0", "A - - - - - - | B - - - - - -"},
      {"submit",
       {"A GREAT", "B", 1},
       submit(1),
       "action 2:GREAT:15 score 15 last GREAT longest GREAT",
       "A Z - - - - - | B - - - - - -"},
      {"word without points",
       {"AE", "B", 0},
       submit(0),
       "action 2:AE:2 score 2 last AE longest AE",
       "- - - - - - - | B - - - - - -"},
      {"100 is not big",
       {"QQQQA", "", 0},
       submit(0),
       "action 2:QQQQA:100 score 100 last QQQQA longest QQQQA",
       ""},
      {"above 100 is",
       {"QQQQT", "", 0},
       submit(0),
       "action 2:QQQQT:105 score 105 last QQQQT longest QQQQT big",
       ""},
      {"a letter is no steal",
       {"CA B C D E F G", "T", 1},
       takeAndSave({0}),
       "action 1:CAT:6 score 0",
       "CAT B C D E F G | Z - - - - - -"},
      {"steal", {"C", "AT", 0}, takeAndSave({0}), "action 1:CAT:6 score 0 stole AT:2", ""},
      {"two steals", {"C", "AT NIP", 0}, takeAndSave({0, 1}), "action 1:CATNIP:24 score 0 stole ATNIP:6", ""},
      {"refills go in order",
       {"A - C - E F G", "- B - D", 3},
       pass,
       "action 0::0 score 0",
       "A Z C Z E F G | Z B - D - - -"},
      {"swap", {"A", "B", 1}, swapFirstColumn(false), "action 3::1 score 0", "Z - - - - - - | B - - - - - -"},
      {"finish with a loose letter",
       {"HEFT A LAST TO", "B", 0},
       finish,
       "action 4::0 score 30 last TO longest HEFT",
       "- A - - - - - | B - - - - - -"},
      {"clean finish",
       {"HEFT - LAST", "B", 0},
       finish,
       "action 4::0 score 56 last LAST longest HEFT quillori",
       ""},
      {"length is in bytes",
       {.first = "TAL ÖRÅ", .closed = 0, .language = Language::Swedish},
       finish,
       "action 4::0 score 66 last ÖRÅ longest ÖRÅ quillori",
       ""}};
  // Refills go to the mover's gaps first, left to right, and then to the opponent's, so three
  // closed cards fill two and one. A finish with no loose letter doubles the score: HEFT and LAST
  // give 28, and so 56. ÖRÅ counts as longer than TAL because it takes five bytes in UTF-8.
  for (const auto& [name, position, play, outcome, rows] : cases) {
    SCOPED_TRACE(name);
    const Room room = after(roomWith(position), play);
    EXPECT_EQ(outcomeOf(room), outcome);
    // Where rows is empty, the board goes unchecked.
    if (*rows) {
      EXPECT_EQ(textOf(room.players[0].row) + " | " + textOf(room.players[1].row), rows);
    }
    EXPECT_EQ(room.playerToMove, "bob");
    EXPECT_EQ(room.players[0].turnsTaken, 1);
    EXPECT_EQ(room.lastMove, kLater);
  }
}

TEST(Referee, TheSecondFinishCompletesTheMatchAndDoublesEarlierPointsToo) {
  Room room = roomWith({"A", "TO", 0});
  room.players[1].score = 40;
  room = after(room, finish);
  EXPECT_TRUE(room.isOpen());
  room = after(room, finish);
  EXPECT_TRUE(room.completed);
  // 40 and 2 for TO make 42, and the doubling takes in the earlier 40 as well, hence 84.
  EXPECT_EQ(room.players[1].score, 84);
  EXPECT_EQ(room.playerToMove, "ann");
}

TEST(Referee, MarksLastThroughTheOpponentsTurn) {
  Room room = roomWith({"A", "B"});
  room.players[0].effects.shield = kShieldTurns;
  room.players[0].announcements.bigWord = 2;
  room.chargeMark = ChargeMark{0, "ann"};
  room = after(room, swapFirstColumn(false));
  // This first turn is ann's own. Her marks must outlast it, so that they are in force while bob
  // moves, and be gone once he has moved.
  EXPECT_TRUE(room.players[0].isShielded() && room.chargeMark && room.swapMark &&
              room.players[0].announcements.bigWord);
  room = after(room, pass);
  EXPECT_FALSE(room.players[0].isShielded() || room.chargeMark || room.swapMark ||
               room.players[0].announcements.bigWord);
  EXPECT_EQ(room.lastAction.kind, Action::Pass);
}

TEST(Referee, AnyActionEndsBothPlayersRunOfPasses) {
  using Passes = std::pair<std::optional<int>, std::optional<int>>;
  const auto passesOf = [](const Room& room) {
    return Passes(room.players[0].passesInRow, room.players[1].passesInRow);
  };
  Room room = after(roomWith({"A", "TO"}), pass);
  // A new room counts no passes yet; the first pass counts one for its player only.
  EXPECT_EQ(passesOf(room), Passes(1, std::nullopt));
  // The inner pass is bob's and the outer one ann's, which brings her to 2.
  room = after(after(room, pass), pass);
  EXPECT_EQ(passesOf(room), Passes(2, 1));
  room = after(room, submit(0));
  // The submit is bob's, yet it clears ann's 2 as well.
  EXPECT_EQ(passesOf(room), Passes(0, 0));
}

TEST(Referee, ASuperSwapKeepsTheTurnAndTheShield) {
  Room room = roomWith({"A TO", "B"});
  room.players[1].effects.shield = 1;
  DeviceReferee referee(room);
  // A super swap does not hand the turn on, so requestOf names ann again for the submit below, and
  // bob's shield of 1 is not used up.
  room = referee.endTurnSuperSwap(requestOf(room, swapFirstColumn(true)), kLater).room;
  EXPECT_EQ(outcomeOf(room), "action 5::1 score 0");
  EXPECT_EQ(wordOf(room.players[0].row[0]), "Z");
  EXPECT_TRUE(room.players[1].isShielded());

  room = referee.endTurn(requestOf(room, submit(1)), kLater).room;
  EXPECT_EQ(room.lastAction.kind, Action::Submit);
  // The ordinary turn that follows clears the mark.
  EXPECT_FALSE(room.swapMark);
}

TEST(Referee, RefusesWhatItMustAndForgetsIt) {
  const Room room = roomWith({"TO", "B"});
  const TurnRequest turn = requestOf(room, submit(0));
  EXPECT_EQ(DeviceReferee().endTurn(turn, kLater).refusal, Refusal::NoMatch);
  EXPECT_EQ(DeviceReferee().resignGame(turn, kLater).refusal, Refusal::NoMatch);

  DeviceReferee referee(room);
  // These lie just outside the columns on either side, which run from 0 to kColumns - 1.
  for (const int column : {-1, kColumns}) {
    const Ruling ruling = referee.endTurn(requestOf(room, submit(column)), kLater);
    EXPECT_EQ(ruling.refusal, Refusal::NoSuchColumn);
    EXPECT_EQ(ruling.room, room);
  }
  EXPECT_EQ(referee.resignGame({room, "eve"}, kLater).refusal, Refusal::NotAPlayer);
  // This is accepted although other moves were refused before it, so those left no trace. The same
  // request then fails, since the turn has passed to bob.
  EXPECT_EQ(referee.endTurn(turn, kLater).submittedWord.word, "TO");
  EXPECT_EQ(referee.endTurn(turn, kLater).refusal, Refusal::NotYourTurn);
}

TEST(Referee, ResigningDropsUnsentMovesAndClosesTheMatch) {
  const Room room = roomWith({"C", "AT"});
  DeviceReferee referee(room);
  const Room resigned = referee.resignGame(requestOf(room, takeAndSave({0})), kLater).room;
  EXPECT_TRUE(resigned.resigned);
  EXPECT_EQ(resigned.playerToMove, "bob");
  // The request held C stacked with AT, but the resigned room shows both players as they were
  // before that.
  EXPECT_EQ(resigned.players, room.players);
  EXPECT_EQ(referee.endTurn(requestOf(resigned, pass), kLater).refusal, Refusal::MatchClosed);
  EXPECT_EQ(referee.resignGame(requestOf(resigned, pass), kLater).refusal, Refusal::MatchClosed);
}

}  // namespace
}  // namespace quillori::test
