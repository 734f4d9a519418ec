/*
 * Drives a Board through lifts, drops, chosen letters and undos, and compares its rows as text. A
 * board is built from a room and the id of the player who looks at it, and updateRoomCards writes
 * its cards back into a room. In the sketches a space parts the columns, a dash is an empty column
 * and a question mark is a wild card without a letter.
 */
#include <gtest/gtest.h>

#include "match/model/Board.hpp"
#include "support/Rooms.hpp"

namespace quillori::match {
namespace {

using test::roomOf;

constexpr Slot own(int column) {
  return {Side::Own, column};
}

constexpr Slot theirs(int column) {
  return {Side::Opponent, column};
}

std::string rowOf(const Board& board, Side side) {
  rules::Row row;
  for (int column = 0; column < rules::kColumns; ++column) {
    row[column] = board.pile({side, column});
  }
  return test::sketchOf(row);
}

// The result of the lift is passed over, so a pile that may not be lifted shows in what drop
// returns.
Drop move(Board& board, Slot from, std::optional<int> column) {
  board.lift(from);
  return board.drop(column);
}

Drop moveCalledCard(Board& board, int column) {
  board.liftCalledCard();
  return board.drop(column);
}

// O goes onto D, then the opponent's ED onto DO, which gives DOED in column 4. That column stays
// the arranged one until the first of the two moves is undone as well, and a further undo returns
// false.
TEST(Board, StacksPilesOfBothRowsOnOneColumnAndTakesThemBackLastFirst) {
  Board board(roomOf({.opponent = "B I R E N L ED"}), "ME");
  EXPECT_EQ(move(board, own(5), 4), Drop::Stacked);
  EXPECT_EQ(move(board, theirs(6), 4), Drop::Stacked);
  EXPECT_EQ(rowOf(board, Side::Own), "C A T S DOED - G");
  EXPECT_EQ(rowOf(board, Side::Opponent), "B I R E N L -");
  EXPECT_EQ(board.lift(own(4)), Lift::Arranged);

  EXPECT_TRUE(board.takeBack());
  EXPECT_EQ(rowOf(board, Side::Opponent), "B I R E N L ED");
  EXPECT_EQ(board.arrangedIndex(), 4);
  EXPECT_TRUE(board.takeBack());
  EXPECT_EQ(rowOf(board, Side::Own), "C A T S D O G");
  EXPECT_EQ(board.arrangedIndex(), std::nullopt);
  EXPECT_FALSE(board.isMadeAction());
  EXPECT_FALSE(board.takeBack());
}

// Each refusal must put the pile back, since the next move lifts the same A again. Once A lies on
// C, column 0 is the arranged one, and O may not be dropped on G.
TEST(Board, ARefusedDropSaysWhyAndReturnsThePile) {
  Board board(roomOf({.own = "C A T S - O G"}), "ME");
  EXPECT_EQ(move(board, own(1), std::nullopt), Drop::Outside);
  EXPECT_EQ(move(board, own(1), 1), Drop::SameColumn);
  EXPECT_EQ(move(board, own(1), 4), Drop::EmptyColumn);
  EXPECT_EQ(board.arrangedIndex(), std::nullopt);
  move(board, own(1), 0);
  EXPECT_EQ(move(board, own(5), 6), Drop::OtherColumnArranged);
  EXPECT_EQ(rowOf(board, Side::Own), "CA - T S - O G");

  Board waiting(roomOf({.isPlayersTurn = false}), "ME");
  EXPECT_EQ(move(waiting, own(1), 0), Drop::NotYourTurn);
  EXPECT_EQ(rowOf(waiting, Side::Own), "C A T S D O G");
}

// Slots are relative to the viewer: for THEM, Side::Opponent is the row of ME. The shield there
// stops THEM from lifting its piles but not from moving their own.
TEST(Board, TheSecondSeatSeesItsOwnRowBelowAndRespectsTheShield) {
  rules::Room room = roomOf({.isPlayersTurn = false});
  room.player("ME").effect.shield = 1;
  Board board(room, "THEM");
  EXPECT_EQ(rowOf(board, Side::Own), "B I R E N L U");
  EXPECT_EQ(board.lift(theirs(0)), Lift::Shielded);
  EXPECT_EQ(move(board, own(1), 0), Drop::Stacked);
}

TEST(Board, TwoWildCardsTakeTheirLettersInOrderAndLoseThemWhenParted) {
  Board board(roomOf({.own = "? ? T S D O G"}), "ME");
  EXPECT_EQ(board.blankSlotCount(), 2);
  move(board, own(1), 0);
  board.chooseLetter("A");
  // The first letter went to the first wild card, so the same column still waits for the second.
  EXPECT_EQ(board.columnAwaitingLetter(), 0);
  board.chooseLetter("N");
  EXPECT_EQ(board.columnAwaitingLetter(), std::nullopt);
  EXPECT_EQ(rules::wordOf(board.arrangedPile()), "AN");
  EXPECT_EQ(rules::wordValue(board.arrangedPile()), 20);

  board.takeBack();
  EXPECT_EQ(rowOf(board, Side::Own), "? ? T S D O G");
}

TEST(Board, ACalledCardMayOpenAnEmptyColumnAndGoesBackToTheCentre) {
  Board board(roomOf({.own = "C A T S - O G", .calledCards = 2}), "ME");
  const rules::Pile waiting = board.calledCards();
  EXPECT_EQ(moveCalledCard(board, 4), Drop::Stacked);
  board.chooseLetter("A");
  EXPECT_EQ(moveCalledCard(board, 0), Drop::OtherColumnArranged);
  EXPECT_EQ(moveCalledCard(board, 4), Drop::Stacked);

  board.takeBack();
  // Taking back the second called card also takes the letter A from the first, which stays in
  // column 4 as a question mark.
  EXPECT_EQ(rowOf(board, Side::Own), "C A T S ? O G");
  board.takeBack();
  EXPECT_EQ(rowOf(board, Side::Own), "C A T S - O G");
  EXPECT_EQ(board.calledCards(), waiting);
}

TEST(Board, ASentCalledCardIsAnOrdinaryCardOfItsWord) {
  rules::Room room = roomOf({.calledCards = 2});
  // The binding copies the array, so first and second keep their values after updateRoomCards has
  // emptied the first place.
  const auto [first, second] = room.player("ME").effect.calledCards;
  Board board(room, "ME");
  moveCalledCard(board, 1);
  board.chooseLetter("N");
  board.updateRoomCards(room);
  EXPECT_EQ(room.cards[*first].letter, "N");
  EXPECT_EQ(room.player("ME").effect.calledCards, (std::array{std::optional<int>(), second}));

  Board next(room, "ME");
  move(next, own(1), 0);
  next.takeBack();
  // The N survives this undo because it came with the room. A letter chosen on the same board
  // would have been lost.
  EXPECT_EQ(rowOf(next, Side::Own), "C AN T S D O G");
  EXPECT_TRUE(next.pile(own(1)).back().isWild);
  EXPECT_EQ(next.calledCards().size(), 1U);
}

// The pile is lifted but not dropped, and the R must still be in column 2 of the room.
TEST(Board, APileInHandIsWrittenBackWhereItCameFrom) {
  rules::Room room = roomOf({});
  Board board(room, "ME");
  board.lift(theirs(2));
  board.updateRoomCards(room);
  EXPECT_EQ(test::sketchOf(room.player("THEM").card), "B I R E N L U");
}

}  // namespace
}  // namespace quillori::match
