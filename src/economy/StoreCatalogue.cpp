/*
 * Fetches the catalogue, copies the offered products out of it and then resumes what the current
 * screen was waiting for. A product that the reply lacks keeps its former value.
 */
#include "economy/StoreCatalogue.hpp"

#include <utility>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Match.hpp"

namespace quillori {

void StoreCatalogue::fetch() {
  requestCatalogue(app_, app_.session, alertNumbers::kStoreCatalogue, [this](const CatalogueItems& items) {
    const bool isFirst = !std::exchange(isLoaded_, true);
    if (const auto* item = findItem(items, CatalogueItem::kPremium)) pricePremium_ = item->product;
    if (const auto* item = findFirstItem(items, CatalogueItem::kPremium)) popUpPremium_ = item->product;
    // Later fetches leave the upgrade offer's product as it is, until remakeOffers() brings it up
    // to date.
    if (isFirst) upgradePremium_ = pricePremium_;
    if (const auto* item = findItem(items, CatalogueItem::kDoubler)) priceCoinDoubler_ = item->product;
    app_.loadingOverlay->setLoadingProgress(75);
    goOn();
  });
}

void StoreCatalogue::remakeOffers() {
  if (!isLoaded_) return fetch();
  upgradePremium_ = pricePremium_;
}

// Goes by the state when the reply arrives, not when it was asked for, so a player who has moved
// on gets the continuation of the new screen.
void StoreCatalogue::goOn() {
  switch (app_.navigator().state()) {
    case GameState::SignedIn: return app_.lobby->arrive();
    case GameState::Store: return app_.store->createStoreView();
    case GameState::BackgroundSelect: return app_.offers->showUpgradeOffer();
    case GameState::OnlineMatch:
    case GameState::BotMatch: return app_.openMatch()->closeSuperChargeOffer();
    default: break;
  }
}

}  // namespace quillori
