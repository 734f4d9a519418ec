#pragma once

#include "app/OfferPanel.hpp"
#include "engine/Scope.hpp"
#include "match/Gate.hpp"

namespace quillori::match {

class Table;

/// The advertising between turns: an interstitial and one of the game's own offers, by turns. It holds
/// Gates::isAnyAnimOtherNextGameBtn while an offer shows, and against the computer while an interstitial
/// does.
class AdsRotation {
 public:
  explicit AdsRotation(Table& table);

  /// One step of the rotation. Called each time the turn has passed to the opponent.
  void CheckShowAdsGameplay();
  /// Closes the offer, if one is open.
  void HideAnimAdsGameplay();

 private:
  void showInterstitial();
  void ShowAnimAdsGameplay(Offer offer);
  void addPanel(Offer offer);
  void takeUp(Offer offer) const;

  Table& table_;
  engine::Scope panel_;
  Hold interstitial_;
};

}  // namespace quillori::match
