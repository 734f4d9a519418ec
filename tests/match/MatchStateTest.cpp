/*
 * Checks that MatchState drafts turns as separate requests and keeps its own room, and how long a
 * charged card stays charged. Cards are arranged through the state's board, a draft call builds
 * the request from them, and take hands the state a room as a reload would.
 */
#include <gtest/gtest.h>

#include "match/model/MatchState.hpp"
#include "support/Rooms.hpp"

namespace quillori::match {
namespace {

// The number of the A in the default row C A T S D O G, where it also lies in column 1.
constexpr int kTheA = 1;

void stack(MatchState& state, std::initializer_list<int> columns, int target) {
  for (const int column : columns) {
    state.board().lift({Side::Own, column});
    state.board().drop(target);
  }
}

TEST(MatchState, DraftingATurnChangesNothingThatUndoWouldHaveToRestore) {
  MatchState state(test::roomOf({.own = "C ? T S D O G"}), "ME");
  state.charge(0);
  const rules::Room before = state.room();
  stack(state, {1}, 0);
  state.board().chooseLetter("A");
  stack(state, {2}, 0);

  const Turn save = state.draftEndTurn();
  EXPECT_EQ(save.action, rules::Action::Save);
  EXPECT_EQ(test::sketchOf(save.request.room.player("ME").row), "CAT - - S D O G");
  // Drafted from the row without the arrangement: the wild card is back in column 1 without its
  // letter, and the piles of columns 0 and 3 are gone.
  const Turn swap = state.draftSwap(std::array{0, 3}, true);
  EXPECT_EQ(test::sketchOf(swap.request.room.player("ME").row), "- ? T - D O G");
  EXPECT_EQ(swap.request.room.swapMark, (rules::SwapMark{"ME", 2, true}));

  EXPECT_EQ(state.room(), before);
  state.resetArrangement();
  EXPECT_TRUE(state.board().pile({Side::Own, 1}).front().isBlank());
  EXPECT_EQ(state.chargedCard(), 0);
}

TEST(MatchState, AChargeCountsInAWordAndLapsesOnALooseCard) {
  MatchState state(test::roomOf({}), "ME");
  // With nothing arranged the A is a loose card, so the request gives it the value 0. The state
  // keeps its charge, which is why the word CAT below still counts it.
  state.charge(kTheA);
  const rules::Room passed = state.draftEndTurn().request.room;
  EXPECT_EQ(passed.player("ME").row[1].front().value, 0);
  EXPECT_EQ(passed.cards[kTheA].value, 0);

  stack(state, {1, 2}, 0);
  const Turn submit = state.draftSubmit(0);
  EXPECT_EQ(rules::wordValue(submit.word), 24);
  EXPECT_EQ(submit.request.room.cards[kTheA].value, rules::kChargedPoints);
}

TEST(MatchState, AChargeOutlastsAReloadButNotTheTurn) {
  rules::Room room = test::roomOf({});
  MatchState state(room, "ME");
  state.charge(kTheA);
  state.take(room);
  EXPECT_EQ(state.board().pile({Side::Own, 1}).front().value, rules::kChargedPoints);

  // The number of turns taken tells a reload from a new turn: the same count kept the charge
  // above, and a higher one ends it.
  ++room.player("ME").turnsTaken;
  state.take(room);
  EXPECT_EQ(state.chargedCard(), std::nullopt);
}

}  // namespace
}  // namespace quillori::match
