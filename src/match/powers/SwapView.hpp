#pragma once


namespace quillori::match {

class Table;

/// The overlay in which the player picks loose cards to swap and may buy a super swap. It sends the swap
/// through TurnFlow::swapCards().
class SwapView {
 public:
  explicit SwapView(Table& table);

  /// The moves of this turn have been undone by now.
  void ShowSwapCards();
  /// Does nothing while the overlay is closed.
  void HideSwapCards();
  /// A turn was accepted, which uses up a super swap that was bought.
  void onTurnAccepted();

 private:
  Table& table_;
};

}  // namespace quillori::match
