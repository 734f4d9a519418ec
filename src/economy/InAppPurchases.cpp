#include "economy/InAppPurchases.hpp"

#include <algorithm>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Holdings.hpp"
#include "app/Login.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/NewGame.hpp"
#include "data/Texts.hpp"
#include "economy/standin/StoreSheets.hpp"
#include "services/StoreClient.hpp"

namespace quillori {
namespace {

using engine::AppStore;
using services::Transaction;
using Kind = data::Product::Kind;

constexpr auto kSetupDelay = 2000ms;

Site refreshSite(AppStore appStore, bool isRestore) {
  switch (appStore) {
    case AppStore::Google: return {.number = alertNumbers::kGoogleRefresh};
    case AppStore::Amazon: return {.number = alertNumbers::kAmazonRefresh, .digits = 2};
    case AppStore::Apple: break;
  }
  return {.number = isRestore ? alertNumbers::kAppleRestore : alertNumbers::kAppleRefresh};
}

}  // namespace

InAppPurchases::InAppPurchases(App& app)
    : Purchases(app),
      sheet_(app.session.child()),
      products_(data::productsOf(app.settings.identifiers.catalogVersion)) {
  const services::StoreOptions options{
      .appStore = app.engine.device().appStore,
      .canMakePurchases = app.settings.canMakePurchases,
      .ticket = [&app] { return app.ticket(); },
      .renewTicket =
          [&app](std::function<void()> onRenewed) { return app.login->signInAgain(std::move(onRenewed)); },
      .confirm = std::bind_front(showPurchaseSheet, std::ref(sheet_), std::ref(app)),
      .listener = std::bind_front(&InAppPurchases::onTransaction, this)};
  service_ = std::make_unique<services::StoreClient>(app.scope, app.session, *app.backend, options);
  // Counted from the application's loading, not from its start.
  app.scope.after(kSetupDelay, [this] { connectToStore(); });
}

bool InAppPurchases::isOn(AppStore appStore) const {
  return app_.engine.device().appStore == appStore;
}

void InAppPurchases::connectToStore() {
  std::vector<std::string> all;
  std::vector<std::string> coinPacks;
  for (const data::Product& product : products_) {
    all.push_back(product.id);
    if (product.isConsumable()) coinPacks.push_back(product.id);
  }
  if (isOn(AppStore::Google)) service_->consumePurchase(coinPacks);
  service_->loadProducts(all, [this](const std::vector<services::StoreProduct>& products) {
    for (const services::StoreProduct& product : products) {
      localizedPrices_[product.productId] = product.localizedPrice;
    }
  });
}

std::string InAppPurchases::localizedPrice(std::string_view productId) const {
  const auto found = localizedPrices_.find(productId);
  return found == localizedPrices_.end() ? "" : found->second;
}

void InAppPurchases::purchaseProduct(std::string_view productId) {
  if (productId.empty()) return;
  const data::Product* product = findProduct(productId);
  if (!product || product->isConsumable()) return startPurchase(productId);
  if (!app_.settings.isSimulator) app_.engine.setActivityIndicator(true);
  // Without a connection the purchase goes on as a coin pack's does, and the player hears at once that it did
  // not go through; should it get through after all, the services refuse what the account holds.
  connectivity::probe(app_, app_.session,
                      [this, id = std::string(productId), kind = product->kind](bool online) {
                        if (!online) return startPurchase(id);
                        askHoldings(id, kind);
                      });
}

// Another phone of the account may have bought it since this one last heard, or bought premium, which gives
// it too, so the services are asked before any payment sheet opens, on the path of every request: an ended
// ticket signs in again, and a blink sends again under the same key. A question that met no connection is not
// kept for its return, which would open a payment sheet out of the blue.
void InAppPurchases::askHoldings(const std::string& productId, Kind kind) {
  const auto turnIndicator = [this](bool on) {
    if (!app_.settings.isSimulator) app_.engine.setActivityIndicator(on);
  };
  request(app_, app_.session,
          {.number = alertNumbers::kPurchaseHoldings,
           .alert = {.giveUpButton = &data::AlertButtons::cancel},
           .onExhausted = [turnIndicator](bool) { turnIndicator(false); },
           .onRetry = [turnIndicator] { turnIndicator(true); }},
          services::Action::GetPurchases, {}, [this, productId, kind](const services::Reply& reply) {
            takeHoldings(app_, app_.session, reply, readHoldings(reply.results()), [this, productId, kind] {
              if (!app_.entitlements.holds(kind)) return startPurchase(productId);
              updateScreen();
              endWithNotice(app_.texts().titles.gameName, app_.texts().messages.purchasesRestored);
            });
          });
}

bool InAppPurchases::isHeld(std::string_view productId) const {
  const data::Product* product = findProduct(productId);
  return product && app_.entitlements.holds(product->kind);
}

void InAppPurchases::startPurchase(std::string_view productId) {
  const data::Texts& t = app_.texts();
  if (!app_.settings.isSimulator) {
    app_.engine.setActivityIndicator(true);
  } else if (const data::Product* product = findProduct(productId)) {
    notices::show(app_, app_.session, t.titles.purchaseThanks, std::string(product->thanks));
  }
  if (!service_->canMakePurchases()) {
    return endWithNotice(t.titles.gameName, t.messages.purchasesSwitchedOff);
  }
  service_->purchase(std::string(productId));
}

void InAppPurchases::restore() {
  service_->restore();
}

void InAppPurchases::onTransaction(const Transaction& transaction) {
  follow(transaction);
  service_->finishTransaction(transaction);
}

void InAppPurchases::follow(const Transaction& transaction) {
  using enum Transaction::State;
  const data::Texts& t = app_.texts();
  switch (transaction.state) {
    case Purchased:
      if (app_.navigator().state() == GameState::None) return;
      if (isOn(AppStore::Google)) consume(transaction.productId);
      return refreshEntitlements(false, false);
    // Only on Apple's store is a restore the player's own doing.
    case Restored: return refreshEntitlements(true, isOn(AppStore::Apple));
    case Failed:
      if (transaction.errorType == Transaction::kUserCancelled) break;
      // Bought before, as on another device of the account: the back-end holds it, and the player, who asked
      // to buy it, hears that it is theirs.
      if (transaction.errorType == Transaction::kAlreadyOwned) return refreshEntitlements(true, true);
      return endWithNotice(t.titles.purchaseFailed, alertNumbers::prefix(alertNumbers::kPurchaseFailed) +
                                                        t.messages.purchaseDidNotGoThrough);
    case Pending:
      return endWithNotice(
          t.titles.purchaseNotCompleted,
          alertNumbers::prefix(alertNumbers::kPurchasePending) + t.messages.storeUnexpectedAnswer);
    case NothingToRestore:
      // Only on Apple's store is a restore the player's own doing.
      if (!isOn(AppStore::Apple)) break;
      return endWithNotice(t.titles.gameName, t.TEXT.NOTHINGTORESTORE);
    case Consumed:
    case Cancelled: break;
  }
  app_.engine.setActivityIndicator(false);
}

const data::Product* InAppPurchases::findProduct(std::string_view productId) const {
  const auto found = std::ranges::find(products_, productId, &data::Product::id);
  return found == products_.end() ? nullptr : &*found;
}

void InAppPurchases::consume(const std::string& productId) {
  const data::Product* product = findProduct(productId);
  const bool isKept = product && (product->kind == Kind::Premium || product->kind == Kind::CoinDoubler);
  if (!isKept) service_->consumePurchase({productId});
}

void InAppPurchases::refreshEntitlements(bool isRestore, bool tellsRestored) {
  Site site = refreshSite(app_.engine.device().appStore, isRestore);
  site.onExhausted = [this](bool online) {
    if (!online || isOn(AppStore::Google)) app_.engine.setActivityIndicator(false);
  };
  request(app_, app_.session, std::move(site), services::Action::GetPurchases, {},
          [this, tellsRestored](const services::Reply& reply) {
            takeHoldings(app_, app_.session, reply, readHoldings(reply.results()),
                         [this] { updateScreen(); });
            if (!tellsRestored) return app_.engine.setActivityIndicator(false);
            endWithNotice(app_.texts().titles.gameName, app_.texts().messages.purchasesRestored);
          });
}

void InAppPurchases::updateScreen() {
  switch (app_.navigator().state()) {
    case GameState::BackgroundSelect: return app_.backgroundSelect->updateThemeLocks();
    case GameState::Store: return app_.store->updateDisplayAfterPurchase();
    case GameState::Lobby: app_.lobby->followHoldings(); return app_.offers->hidePremiumGoldOffer();
    case GameState::OnlineMatch: return app_.onlineMatch->closeAdOffer();
    default: break;
  }
}

void InAppPurchases::endWithNotice(const std::string& title, const std::string& message) {
  app_.engine.setActivityIndicator(false);
  notices::show(app_, app_.session, title, message);
}

}  // namespace quillori
