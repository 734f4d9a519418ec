#pragma once

#include <optional>
#include <utility>

#include "app/OfferPanel.hpp"
#include "engine/Scope.hpp"
#include "match/Gate.hpp"

namespace quillori::match {

class Table;

/// The advertising between turns: an interstitial and one of the game's own offers, by turns. It holds
/// Gates::opponentsTurn while an offer shows, and against the computer while an interstitial
/// does.
class AdsRotation {
 public:
  explicit AdsRotation(Table& table);

  /// One step of the rotation. Called each time the turn has passed to the opponent.
  void advance();
  /// Closes the offer, if one is open.
  void closeOffer();

 private:
  void showInterstitial();
  void showOffer(Offer offer);
  void addPanel(Offer offer);
  void takeUp(Offer offer);
  /// What the premium and doubler offers sell: the catalogue's offers as they stood soon after the match was
  /// prepared.
  PricedProduct productOf(Offer offer);

  Table& table_;
  std::optional<std::pair<PricedProduct, PricedProduct>> products_;
  engine::Scope panel_;
  Hold interstitial_;
};

}  // namespace quillori::match
