#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/Holdings.hpp"
#include "base/Date.hpp"
#include "base/Json.hpp"
#include "match/Gate.hpp"
#include "rules/Card.hpp"
#include "rules/Power.hpp"
#include "rules/WordUnit.hpp"
#include "services/Action.hpp"
#include "services/Call.hpp"
#include "services/Reply.hpp"

namespace quillori::match {

class Table;

/// Pays for a power and lets it work. Online the back-end also counts the uses and makes the called card;
/// against the computer it only takes the coins.
class PowerUse {
 public:
  explicit PowerUse(Table& table) : table_(table) {}

  /// Out of turn, only a power whose facts allow it works. A use whose reply is lost is asked for again until
  /// it is answered or given up, and the next use of that power in the room goes under the same key until it
  /// is answered, also after the table has closed or the game has started again.
  void useSelectedPower(rules::Power power);
  /// Stacks the piles on the first of them, one after another.
  void arrangeWordOfGod(const rules::WordUnits& units, std::size_t next = 1);
  /// The word that the Word of God laid out, if any, is no longer on the board.
  void onBoardReset() { busy_.reset(); }
  /// The word has gone with a turn: whatever the table hears of the room from now on is shown.
  void onTurnSent() { busy_.reset(); }
  /// From the use button until the power has worked, or its request has been given up: a paid power would
  /// be lost with the table.
  bool isUnderWay() const { return isUnderWay_; }
  /// The Word of God's word lies on the board, paid for and not yet sent.
  bool isWordLaidOut() const { return static_cast<bool>(busy_); }
  /// A use of the power in this room was paid for and never answered: the next is given without a charge.
  bool isOwed(rules::Power power) const;

 private:
  struct Receipt {
    int coins = 0;
    int usesLeft = 0;
    std::optional<rules::Card> calledCard;
    /// The room's new stamp, when the power was the only change since the table's own.
    std::optional<base::Date> lastMove;
    FiguresOrder coinsOrder;
  };

  bool isRoomOnDevice() const;
  services::Action action() const;
  services::Params paramsOf(rules::Power power) const;
  Receipt readReceipt(rules::Power power, const base::Field& result) const;
  void onReply(rules::Power power, const services::Reply& reply);
  void apply(rules::Power power, const Receipt& receipt, const services::Reply& reply);
  void startWordOfGod();
  void searchWordOfGod();
  void notify(std::string_view title, std::string_view message) const;

  Table& table_;
  Hold busy_;
  bool isUnderWay_ = false;
};

}  // namespace quillori::match
