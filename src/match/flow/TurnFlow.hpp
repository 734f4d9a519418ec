#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "match/Gate.hpp"
#include "match/model/MatchState.hpp"

namespace quillori::match {

class Table;

/// The player's turn from the press of a button to the referee's answer: it checks the word, asks what must
/// be confirmed, covers the table and hands the turn to the mode, which ends it with accept() or giveUp().
class TurnFlow {
 public:
  explicit TurnFlow(Table& table) : table_(table) {}

  /// Saves the arranged word. Without one it offers to pass or, after two passes, to resign.
  void endTurn();
  void submitWord(int column);
  void finishGame();
  void swapCards(std::span<const int> columns, bool isSuper);
  void askToResign();

  bool isSending() const { return pending_.has_value(); }
  /// Shows the referee's room and what there is to announce. A submitted word bursts first; `onApplied` runs
  /// once the room is the table's.
  void accept(rules::Room room, std::function<void()> onApplied = {});
  /// Uncovers the table, which is as the player left it. Does nothing when no turn is on its way.
  void giveUp();

 private:
  bool checkArrangedWord();
  void confirm(std::string_view title, std::string_view message, std::function<void()> onYes);
  void send(Turn turn);
  void apply(rules::Room room, const std::function<void()>& onApplied);

  Table& table_;
  std::optional<Turn> pending_;
  /// The turn has been accepted, and its word is bursting.
  bool isBursting_ = false;
  Hold blocker_;
};

}  // namespace quillori::match
