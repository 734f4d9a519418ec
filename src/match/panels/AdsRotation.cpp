/*
 * Steps through a cycle of twelve positions, one for each call of advance(), and shows an
 * interstitial at the odd ones and an offer at the even ones. The position is kept in App rather
 * than here. An offer goes from showOffer() through a short delay to addPanel(), and a press on it
 * leads to takeUp(). Everything an offer puts up belongs to panel_, so closing that scope ends it.
 */
#include "match/panels/AdsRotation.hpp"

#include "app/App.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Social.hpp"
#include "match/Table.hpp"

namespace quillori::match {
namespace {

/// The odd positions are interstitials, and the even ones the six offers in their order.
constexpr int kPositions = 12;
constexpr auto kPanelDelay = 500ms;
using Kind = data::Product::Kind;

Offer offerAt(int position) {
  // Position 2 gives the first offer, 0, and position 12 the last, 5.
  return static_cast<Offer>(position / 2 - 1);
}

}  // namespace

AdsRotation::AdsRotation(Table& table) : table_(table), panel_(table.scope.child()) {
  // The result is not used: the call fills products_ early, and later offers show and sell from
  // that same pair.
  table.scope.after(kPanelDelay, [this] { productOf(Offer::Premium); });
}

PricedProduct AdsRotation::productOf(Offer offer) {
  const Catalogue& catalogue = *table_.app.catalogue;
  if (!products_) products_.emplace(catalogue.pricePremium(), catalogue.priceCoinDoubler());
  return offer == Offer::Premium ? products_->first : products_->second;
}

void AdsRotation::advance() {
  App& app = table_.app;
  if (table_.mode().traits().isLesson) return;
  int& position = app.matchAdRotation;
  // The cycle runs from 1 to 12 and back to 1; with the ads off it rests at 0, so it starts again
  // at 1.
  position = app.matchAdsOn ? position % kPositions + 1 : 0;
  if (!app.matchAdsOn || app.entitlements.holds(Kind::AdFree)) return;
  if (position % 2 == 1) return showInterstitial();
  // Two positions on is the next offer, and the reference stores the skip in the rotation too.
  if (offerAt(position) == Offer::Doubler && app.entitlements.holds(Kind::CoinDoubler)) position += 2;
  showOffer(offerAt(position));
}

void AdsRotation::closeOffer() {
  panel_.close();
}

void AdsRotation::showInterstitial() {
  App& app = table_.app;
  app.matchAdShowing = true;
  // A person's turn is not held up by an interstitial.
  if (!table_.mode().traits().isOpponentAPerson) interstitial_ = table_.gates.opponentsTurn.hold();
  app.advertising->showInterstitial([&app, release = table_.scope.guard([this] { interstitial_.reset(); })] {
    app.matchAdShowing = false;
    release();
  });
}

void AdsRotation::showOffer(Offer offer) {
  App& app = table_.app;
  // Closed before the flag is set, because the handler of the earlier offer clears it.
  panel_.close();
  app.matchAdShowing = true;
  panel_.onClose([&app, hold = table_.gates.opponentsTurn.hold()] { app.matchAdShowing = false; });
  // The captured hold keeps the table's buttons shut during the delay, before the shade is there.
  panel_.after(kPanelDelay, [this, offer, hold = table_.gates.tableButtons.hold()] { addPanel(offer); });
}

void AdsRotation::addPanel(Offer offer) {
  App& app = table_.app;
  const engine::Group layer = panel_.group(table_.layers.popUps);
  table_.addShade(layer, 0.7F).setId("rectHideAds2");
  table_.answerBackKey(panel_, layer, [this] { closeOffer(); });
  // productOf() answers with the doubler for anything but Premium, so offers that sell nothing
  // must not ask it.
  const bool sells = offer == Offer::Premium || offer == Offer::Doubler;
  addOfferPanel(app, layer.addGroup(widgets::centre(app)), offer,
                {.submitId = "ads2BtnSubmit",
                 .closeId = "ads2BtnClose",
                 .product = sells ? std::optional(productOf(offer)) : std::nullopt,
                 .onSubmit = [this, offer] { takeUp(offer); },
                 .onClose = [this] { closeOffer(); },
                 .accepts = [this] { return table_.gates.tableButtons.isOpen(); },
                 .actsOnPress = true});
}

void AdsRotation::takeUp(Offer offer) {
  App& app = table_.app;
  switch (offer) {
    case Offer::Premium:
    case Offer::Doubler: return app.purchases->purchaseProduct(productOf(offer).productId);
    case Offer::Invite: return app.sharing->inviteFriends();
    case Offer::Page: return app.sharing->shareGameOnSocialNetwork();
    case Offer::Share: return app.sharing->shareGameOnMicroblog();
    case Offer::Video: return app.advertising->showVideoReward();
  }
}

}  // namespace quillori::match
