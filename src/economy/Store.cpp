#include "economy/Store.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Holdings.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Match.hpp"
#include "economy/Shelves.hpp"

namespace quillori {

struct Store::View {
  View(engine::Scope& scope, Store& store, const CatalogueItems& items)
      : frame(store.app_, scope, HeaderGroup::Store, {.onBack = [&store] { store.leave(); }}),
        shelves(scope, store.app_, frame.root, items, [&store] { store.goToEarnCoin(); }) {}

  MenuFrame frame;
  Shelves shelves;
};

Store::Store(App& app) : StoreScreen(app), scope_(app.scope.child()), view_(scope_) {}

void Store::show(StoreChoice at) {
  hide();
  choice_ = at;
  app_.loadingOverlay->show();
  app_.navigator().enter(GameState::Store);
  // Another phone of the account may have bought something since this one last heard, and the shelves
  // offer nothing that the account holds.
  request(app_, app_.session, {.keepsCounter = true, .endsSilently = true}, services::Action::GetPurchases,
          {}, [this, showing = showings_ + 1](const services::Reply& reply) {
            takeHoldings(app_, app_.session, reply, [this, showing] {
              if (showing == showings_ && view_) view_->shelves.followHoldings();
            });
          });
  // The reply also starts the refresh of the offers' prices, which goes on when the player has left
  // meanwhile.
  requestCatalogue(app_, app_.session, alertNumbers::kStore,
                   [this, showing = ++showings_](CatalogueItems items) {
                     if (showing == showings_) storeData_ = std::move(items);
                     app_.catalogue->fetch();
                   });
}

void Store::hide() {
  scope_.close();
  ++showings_;
  storeData_.reset();
}

void Store::createStoreView() {
  if (!storeData_) return;
  view_.open(*this, *std::exchange(storeData_, std::nullopt))
      .shelves.scrollTo(std::exchange(choice_, StoreChoice::None));
}

void Store::updateDisplayAfterPurchase() {
  if (view_) view_->shelves.updateDisplayAfterPurchase();
}

void Store::backKey() {
  if (view_) view_->frame.back();
}

void Store::goToEarnCoin() {
  if (!app_.openMatch()) {
    hide();
    return app_.earnCoin->show();
  }
  if (app_.navigator().wayBack() != GameState::BotMatch) return leaveMatchForEarnCoin();
  // Unlike an online match, this one cannot be taken up again.
  const data::Texts& t = app_.texts();
  notices::askYesNo(app_, scope_, t.titles.areYouSure, t.messages.leaveLosesMatch,
                    [this] { leaveMatchForEarnCoin(); });
}

void Store::leaveMatchForEarnCoin() {
  app_.closeCurrentScreen();
  app_.navigator().detour(GameState::None);
  app_.room.reset();
  app_.earnCoin->showInPlaceOfMatch();
}

// The match goes on under the store, and so do its requests: a computer match's reward lost meanwhile would
// never be asked for again, and its coins never paid, so the match recovers here as it does on its own.
void Store::recover(FromTag from) {
  ScoredMatch* const match = app_.openMatch();
  leave();
  match ? match->noInternet(from) : app_.stopWaiting();
}

void Store::leave() {
  ScoredMatch* const match = app_.openMatch();
  const GameState before = app_.navigator().back();
  hide();
  if (!match) {
    app_.loadingOverlay->show();
    return app_.lobby->show();
  }
  app_.navigator().moveTo(before);
  match->resetHeader();
}

}  // namespace quillori
