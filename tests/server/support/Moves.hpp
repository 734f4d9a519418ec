#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "rules/Dictionary.hpp"
#include "rules/Referee.hpp"

// Turns of the player to move, as the game would send them.
namespace quillori::test {

/// The piles that a player can reach are numbered from 0: their own columns, then the opponent's from here.
inline constexpr int kTheirs = rules::kColumns;

rules::TurnRequest pass(const rules::Room& room);
rules::TurnRequest finish(const rules::Room& room);
/// These stack the piles on the first, which is the player's own.
rules::TurnRequest save(const rules::Room& room, std::initializer_list<int> piles);
rules::TurnRequest submit(const rules::Room& room, std::initializer_list<int> piles);
rules::TurnRequest swapAway(const rules::Room& room, std::initializer_list<int> columns,
                            bool isSuper = false);

/// Plays fairly and without ambition: builds words of two piles or three, stealing where it can, saves the
/// short ones and submits the others, swaps when it sees none (or passes, once the deck is too small for a
/// swap), and finishes once the deck is empty.
class CasualPlayer {
 public:
  explicit CasualPlayer(rules::Dictionary dictionary) : dictionary_(std::move(dictionary)) {}

  rules::TurnRequest turnIn(const rules::Room& room);

 private:
  bool knows(const std::string& word);

  rules::Dictionary dictionary_;
  std::unordered_map<std::string, bool> lookedUp_;
};

}  // namespace quillori::test
