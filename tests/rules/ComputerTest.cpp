/*
 * Plays the computer's moves on set boards, then lets it play whole matches against itself.
 * ComputerTest sends a room through playTurn with a DeviceReferee of the same room. WholeMatch
 * takes the steps apart, choosing with chooseMove and ruling with endTurn or resignGame, so that
 * the request can be compared with the board before and after. Both use a prepared Knowledge and
 * one Random that runs on from move to move.
 */
#include <set>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "rules/ComputerMove.hpp"
#include "rules/RoomJson.hpp"
#include "rules/fixtures/Boards.hpp"
#include "rules/fixtures/Files.hpp"

namespace quillori::test {
namespace {

using namespace rules;
using namespace base;

class ComputerTest : public testing::Test {
 protected:
  ComputerTest() { knowledge.prepare(); }

  /// The easy computer is to move, with the first row.
  static Room turnWith(std::string_view own, std::string_view other, int closed, int passes = 0) {
    Room room = roomWith({own, other, closed, "A001", "ann"});
    // The passes are the opponent's, who has the second row.
    room.players[1].passesInRow = passes;
    return room;
  }

  Room play(const Room& room) {
    DeviceReferee referee(room);
    auto [isAccepted, played] = computerMove::playTurn(room, Level::Easy, knowledge, referee, kLater, random);
    EXPECT_TRUE(isAccepted);
    return played;
  }

  ScratchFolder documents;
  Knowledge knowledge{documents.path(), builtResources()};
  Random random{3};
};

TEST_F(ComputerTest, ChoosesByWordClosedCardsAndPasses) {
  constexpr Action kResigns = Action::None;
  const struct {
    const char* own;
    const char* other;
    int closed;
    int passes;
    Action action;
  } cases[] = {// Of ten cards, three closed are exactly the share at which it starts saving.
               {"J", "AM QQQ", 4, 0, Action::Submit},
               {"J", "AM QQQQ", 3, 0, Action::Save},
               {"J", "AM", 0, 0, Action::Finish},
               {"Q", "Q", 0, 5, Action::Finish},
               {"Q", "Q", 40, 1, Action::Pass},
               {"Q JAM", "Q", 11, 2, Action::Swap},
               {"Q JAM", "Q", 10, 2, Action::Submit},
               {"JAM", "Q", 40, 2, Action::Submit},
               {"Q", "Q", 10, 1, Action::Pass},
               {"Q", "Q", 10, 2, kResigns},
               {"", "Q", 40, 2, kResigns}};
  // With J and AM the word is JAM. With no closed cards it finishes, word or not. After two passes
  // by the opponent, Q alone at 10 closed cards resigns instead of passing, and the Q beside JAM
  // is swapped at 11 closed cards but not at 10.
  for (const auto& [own, other, closed, passes, action] : cases) {
    const Room room = play(turnWith(own, other, closed, passes));
    EXPECT_EQ(room.lastAction.kind, action) << own << " | " << other << ", " << closed << " closed";
    EXPECT_EQ(room.resigned, action == kResigns);
  }
}

TEST_F(ComputerTest, StacksItsWordAndLettersTheWildCard) {
  knowledge.learn("JUMP", 28, Language::English);
  const Room room = play(turnWith("Q J ?", "MP", 1));
  // J takes the wild card as U and then MP from the opponent; the emptied third column is refilled
  // with Z.
  EXPECT_EQ(textOf(room.players[0].row), "Q JUMP Z - - - -");
  EXPECT_EQ(room.lastAction.amount, 48);
  EXPECT_EQ(room.stolenWord.word, "MP");
  EXPECT_FALSE(room.players[0].row[0][0].isNew);
  EXPECT_TRUE(room.players[0].row[2][0].isNew);
}

TEST_F(ComputerTest, LeavesAShieldedRowAlone) {
  // J could take AM, as in the first test, were it not for the shield. The opponent's seven
  // columns are full, so no refill can change that row either.
  Room room = turnWith("J T O", "AM B C D E F G", 50);
  room.players[1].effects.shield = 1;
  const Room next = play(room);
  EXPECT_EQ(next.lastAction.kind, Action::Submit);
  EXPECT_EQ(next.players[1].row, room.players[1].row);
}

TEST_F(ComputerTest, SwapsAnyChoiceOfLooseLettersButNoWord) {
  std::set<std::string> rows;
  for (int round = 0; round < 20; ++round) {
    // Seven characters span the first three columns. Swapping Q, V or both gives the three rows
    // expected below, and random runs on between rounds so that the choices can differ.
    rows.insert(textOf(play(turnWith("Q JAM V", "", 40, 2)).players[0].row).substr(0, 7));
  }
  EXPECT_EQ(rows, (std::set<std::string>{"Q JAM Z", "Z JAM V", "Z JAM Z"}));
}

// A referee that holds no match refuses the move, and playTurn passes that on.
TEST_F(ComputerTest, ReportsARefusedMove) {
  DeviceReferee withoutMatch;
  EXPECT_FALSE(
      computerMove::playTurn(turnWith("J", "AM", 9), Level::Easy, knowledge, withoutMatch, kLater, random)
          .isAccepted);
}

std::multiset<int> cardsIn(const Row& row) {
  std::multiset<int> indexes;
  for (const Pile& pile : row) {
    for (const Card& card : pile) {
      indexes.insert(card.index);
    }
  }
  return indexes;
}

/// The cards that are in play: on the board, or still to be dealt.
std::multiset<int> cardsInPlay(const Room& room) {
  std::multiset<int> indexes = cardsIn(room.players[0].row);
  indexes.merge(cardsIn(room.players[1].row));
  for (const Card& card : room.cards) {
    if (!card.isOpen) indexes.insert(card.index);
  }
  return indexes;
}

/// The piles that a move takes off the board to be scored.
Row scoredBy(const TurnRequest& request) {
  // The request's room is the board as the move has arranged it, so stolen cards already lie in
  // their new piles.
  Row scored = request.room.player(request.playerId).row;
  for (int column = 0; column < kColumns; ++column) {
    if (request.submittedColumn != column && !(request.finishes && isWord(scored[column])))
      scored[column].clear();
  }
  return scored;
}

/// The computer against itself.
class WholeMatch : public ComputerTest, public testing::WithParamInterface<std::tuple<Language, Level>> {
 protected:
  Room playTurn(const Room& room) {
    const auto [request, resigns] =
        computerMove::chooseMove(room, room.playerToMove, level, knowledge, random);
    const Ruling ruling =
        resigns ? resignGame(room, room.playerToMove, kLater) : endTurn(room, request, kLater);
    EXPECT_TRUE(ruling.isAccepted());

    const Row scored = scoredBy(request);
    for (const Pile& pile : scored) {
      EXPECT_TRUE(pile.empty() || dictionary.contains(wordOf(pile))) << wordOf(pile);
      EXPECT_LE(std::ssize(pile), letterCapOf(level));
    }
    const LastAction& action = ruling.room.lastAction;
    // A resignation swaps nothing, whatever lastAction holds.
    const bool hasSwapped = !resigns && action.kind == Action::Swap;
    expectOnlyLost(room, ruling.room, cardsIn(scored), hasSwapped ? action.amount : 0);
    return ruling.room;
  }

  // Cards may leave play by scoring or swapping, but none may appear. With 50 in play before, 4
  // scored and 2 swapped, 44 remain: 44 + 4 = 48 must lie within the 50, and 48 + 2 must equal
  // them. scored comes by value because merge empties it.
  static void expectOnlyLost(const Room& before, const Room& after, std::multiset<int> scored, int swapped) {
    const std::multiset<int> was = cardsInPlay(before);
    std::multiset<int> is = cardsInPlay(after);
    is.merge(scored);
    // includes needs sorted input, which a multiset is, and it counts repeats, so a card held
    // twice fails.
    EXPECT_TRUE(std::ranges::includes(was, is)) << "a card is doubled, or has come back";
    EXPECT_EQ(is.size() + swapped, was.size()) << "a card is lost";
  }

  const Language language = std::get<Language>(GetParam());
  const Level level = std::get<Level>(GetParam());
  const Dictionary dictionary = builtDictionary(language);
};

TEST_P(WholeMatch, EndsWithEveryCardAccountedFor) {
  constexpr int kMatches = 2;
  constexpr int kMostTurns = 300;
  int points = 0;
  for (int match = 0; match < kMatches; ++match) {
    Json wire = toJson(newRoom("ann", "bob", language, random));
    // These fields go in before the room is read and are looked for after the last turn, so
    // reading, playing and writing must carry them along.
    wire["season"] = wire["players"][1]["season"] = "winter";
    Room room = readRoom(Field(wire));
    for (int turn = 0; room.isOpen(); ++turn) {
      ASSERT_LT(turn, kMostTurns);
      room = playTurn(room);
      wire = toJson(room);
      ASSERT_EQ(roomFromText(wire.dump()), room);
    }
    EXPECT_EQ(wire["season"], "winter");
    EXPECT_EQ(wire["players"][1]["season"], "winter");
    points += room.players[0].score + room.players[1].score;
  }
  // Matches passed through to their end would satisfy the card checks too, so some points are
  // required.
  EXPECT_GT(points, 0);
  fmt::print("{} {}: mean score {}\n", codeOf(language), botIdOf(level), points / (2 * kMatches));
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeMatch,
                         testing::Combine(testing::ValuesIn(kPlayableLanguages), testing::ValuesIn(kLevels)),
                         [](const auto& test) {
                           return fmt::format("{}_{}", codeOf(std::get<Language>(test.param)),
                                              botIdOf(std::get<Level>(test.param)));
                         });

}  // namespace
}  // namespace quillori::test
