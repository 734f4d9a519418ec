/*
 * Keeps the lobby's room lists and draws its view from them. A load reports back through the
 * callback given to load_, which replaces lists_ if it brought new ones and then takes the full or
 * the refresh path. A push with a room is merged into lists_ at once and also remembered in
 * pushed_, so that a refresh already under way cannot undo it when its lists arrive. Refreshes and
 * pushes both end in updateAllTurnData().
 */
#include "lobby/uMainScreen.hpp"

#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/NewGame.hpp"
#include "lobby/LobbyView.hpp"
#include "services/Relay.hpp"

namespace quillori {

uMainScreen::uMainScreen(App& app)
    : MainScreen(app),
      load_(app,
            [this](LobbyLoad::Kind kind, std::optional<RoomLists> lists) {
              // A load that brings no lists leaves the old ones in place, and the follow-up still
              // runs on those.
              if (lists) lists_ = std::move(*lists);
              kind == LobbyLoad::Kind::Full ? afterFullLoad() : afterRefresh();
            }),
      view_(app.scope) {}

void uMainScreen::show() {
  app_.enter(GameState::MainScreen);
  app_.storeChoose = StoreChoice::None;
  app_.chatNotif = 0;
  app_.isSuspendBecauseFB = false;
  app_.opponent.fotoImage = kDefaultFotoImage;

  view_.open(app_, lists_);
  showHouseAd();
  app_.stopWaiting();
}

void uMainScreen::getUpToDateRooms() {
  if (view_) view_->lockHeader();
  pushed_.clear();
  load_.getUpToDateRooms();
}

void uMainScreen::UpdateDataGetFromNotification(const services::PushData& push) {
  // A push that fails this test is dropped, not queued for later.
  if (app_.gameState != GameState::MainScreen || !view_ || app_.loading1->isLoadingShow()) return;

  if (push.ev == services::PushEvent::Chat) return view_->showChatCount(push.roomid, push.ur);
  if (!bringsRoom(push.ev) || !push.room) return;
  // Only pushes with a room get this far, so afterRefresh() may dereference it without asking.
  pushed_.push_back(push);
  lists_.merge(push.ev, *push.room, app_.playerId());
  updateAllTurnData();
}

void uMainScreen::goToShop() {
  hide();
  app_.storeChoose = StoreChoice::Premium;
  app_.store->show();
}

void uMainScreen::ChangeToPremiumOrNot() {
  if (view_) view_->ChangeToPremiumOrNot();
}

void uMainScreen::HideLoading2Group() {
  if (view_) view_->HideLoading2Group();
}

void uMainScreen::afterFullLoad() {
  connectToPhoton();
  // Any state not listed keeps its screen: lists_ is new by now, but is drawn only at the next
  // show().
  switch (app_.gameState) {
    case GameState::MainScreen:
    case GameState::BotGamePlay: app_.myAds->dropDueAd(); return show();
    case GameState::SceneMain:
    case GameState::AccountMenu:
    case GameState::SignIn:
    case GameState::SignUp: return show();
    default: app_.isSuspend1Minute = false; app_.myAds->show();
  }
}

void uMainScreen::afterRefresh() {
  // The exchange empties pushed_ before the loop, so no push is replayed twice.
  for (const services::PushData& push : std::exchange(pushed_, {})) {
    if (!lists_.isUpToDateWith(*push.room)) lists_.merge(push.ev, *push.room, app_.playerId());
  }
  updateAllTurnData();
}

void uMainScreen::updateAllTurnData() {
  if (app_.gameState != GameState::MainScreen) return;
  // show() opens the view from lists_ as they stand, so no rebuild is due after it.
  if (!view_) return show();

  view_->rebuild();
  app_.loading1->hide();
  showHouseAd();
}

void uMainScreen::showHouseAd() {
  app_.myAds->show1();
  app_.isSuspend1Minute = false;
}

void uMainScreen::connectToPhoton() {
  services::Relay& relay = app_.myPhoton->myClient();
  if (!relay.isMyConnectedToMaster()) relay.myConnectToMaster();
}

}  // namespace quillori
