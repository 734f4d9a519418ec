#pragma once

#include <set>
#include <string>

#include "engine/Scope.hpp"

namespace quillori::match {

class Table;

/// The overlay in which the player picks loose cards to swap and may buy a super swap. It sends the swap
/// through TurnFlow::swapCards().
///
/// The copies of the cards have the ids "cardSwap:COLUMN" (see copyId).
class SwapView {
 public:
  explicit SwapView(Table& table);

  static std::string copyId(int column);

  /// The moves of this turn have been undone by now.
  void showSwapCards();
  /// Does nothing while the overlay is closed.
  void hideSwapCards();
  /// A turn was accepted, which uses up a super swap that was bought.
  void onTurnAccepted() { isSuperSwap_ = false; }
  /// The super swap that was bought is no longer the player's: the next swap is an ordinary one until
  /// another is bought.
  void giveUpSuperSwap() { isSuperSwap_ = false; }
  /// A super swap has been paid for and not used yet.
  bool isSuperSwapBought() const { return isSuperSwap_; }

 private:
  void addCopy(const engine::Group& overlay, int column, float y);
  void addButtons();
  /// Closes the overlay as its Cancel does, which gives a bought super swap up.
  void cancel();
  /// Cancels, but asks first before a super swap that was paid for is given up.
  void answerBackKey();
  void showSuperSwapButton();
  void slideIn(const engine::Group& part, float from, float to);
  void buySuperSwap();
  void showSuperSwapActivated();
  void confirm();

  Table& table_;
  engine::Scope scope_;
  engine::Group barSwapInfo_;
  engine::Group buttons_;
  engine::Group superSwap_;
  std::set<int> marked_;
  bool isOpen_ = false;
  bool isSuperSwap_ = false;
  bool isBuying_ = false;
};

}  // namespace quillori::match
