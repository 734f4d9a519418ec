#pragma once


namespace quillori::match {

class Table;

/// The advertising between turns: an interstitial and one of the game's own offers, by turns. It holds
/// Gates::isAnyAnimOtherNextGameBtn while either shows.
class AdsRotation {
 public:
  explicit AdsRotation(Table& table);

  /// One step of the rotation. Called each time the turn has passed to the opponent.
  void CheckShowAdsGameplay();
  /// Closes the offer, if one is open.
  void HideAnimAdsGameplay();

 private:
  Table& table_;
};

}  // namespace quillori::match
