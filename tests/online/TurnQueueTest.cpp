/*
 * Checks which match comes after the one being left and which ones stay in the queue.
 * anotherMatchAwaits is asked before advance, which then drops the match that is left and names
 * the next.
 */
#include <gtest/gtest.h>

#include "app/State.hpp"
#include "online/NextMatchButton.hpp"

namespace quillori::match {
namespace {

TEST(TurnQueue, LeadsToTheFollowingMatchAndDropsTheOneThatIsLeft) {
  struct Case {
    std::vector<int> before;
    std::optional<int> playing;
    std::vector<int> after;
    int next;
  };
  // Leaving 7 in {4, 7, 9} drops it and leads to 9; leaving 9, the last, wraps round to 4. A
  // playing match that is not waiting, such as 3, drops nothing and starts at the front.
  for (const Case& c : {Case{{4, 7, 9}, 7, {4, 9}, 9}, Case{{4, 9}, 9, {4}, 4}, Case{{4, 7}, {}, {4, 7}, 4},
                        Case{{0}, {}, {0}, 0}, Case{{4, 7}, 3, {4, 7}, 4}}) {
    TurnQueue queue{.waiting = c.before, .playing = c.playing};
    ASSERT_TRUE(anotherMatchAwaits(queue));
    advance(queue);
    EXPECT_EQ(queue.waiting, c.after);
    EXPECT_EQ(queue.playing, c.next);
    EXPECT_EQ(anotherMatchAwaits(queue), c.after.size() > 1);
  }
  EXPECT_FALSE(anotherMatchAwaits({}));
}

TEST(TurnQueue, PassesOverTheMatchesBeyondTheGameLimit) {
  std::vector<bool> locked(10);
  locked[7] = true;
  TurnQueue queue{.waiting = {7, 4, 9}, .playing = 4};
  ASSERT_TRUE(anotherMatchAwaits(queue, locked));
  // The 4 goes, the locked 7 is passed over yet keeps its place, and 9 is next.
  advance(queue, locked);
  EXPECT_EQ(queue.waiting, (std::vector{7, 9}));
  EXPECT_EQ(queue.playing, 9);
  EXPECT_FALSE(anotherMatchAwaits(queue, locked)) << "only the locked one is left";

  // It wraps round past a locked one at the front as well.
  queue = {.waiting = {7, 4, 9}, .playing = 9};
  advance(queue, locked);
  EXPECT_EQ(queue.playing, 4);
  EXPECT_FALSE(anotherMatchAwaits({.waiting = {7}}, locked));
}

}  // namespace
}  // namespace quillori::match
