/*
 * Decides what the lobby does after a load, a push, an answer about ads or a return to the game,
 * while load_ fetches and view_ draws. lists_ outlives each showing: a load replaces it, a push
 * merges into it, and the open view reads it by reference. Arriving leads through the advertising
 * questions to afterAds(), which refreshes, loads in full or just shows. News that cannot be
 * merged at once raises isStale_, and the next show or refresh answer turns that into a new
 * request.
 */
#include "lobby/Lobby.hpp"

#include <algorithm>
#include <utility>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/GameLimit.hpp"
#include "app/Lifecycle.hpp"
#include "app/Loading.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/NewGame.hpp"
#include "lobby/LobbyView.hpp"
#include "services/Relay.hpp"

namespace quillori {

Lobby::Lobby(App& app)
    : LobbyScreen(app),
      load_(
          app,
          [this](LobbyLoad::Kind kind, std::optional<RoomLists> lists) {
            // Assigned in place, so a view that is already open finds the new lists at its next
            // rebuild.
            if (lists) lists_ = std::move(*lists);
            kind == LobbyLoad::Kind::Full ? afterFullLoad() : afterRefresh();
          },
          // What came before the record was asked for, the record holds.
          [this] { isStale_ = false; }),
      view_(app.scope) {}

void Lobby::show() {
  app_.navigator().enter(GameState::Lobby);
  app_.navigator().leadMatchLanguageTo(AfterMatchLanguage::CreateGame);
  app_.unreadChats = 0;
  app_.waitsForSocialSignIn = false;
  app_.opponent.picture = kDefaultPicture;

  view_.open(app_, lists_);
  tellShown();
  app_.stopWaiting();
  // Comes last, since the refresh locks the header of the view opened above. The player sees the
  // old lists until the answer redraws them.
  if (isStale_) getUpToDateRooms();
}

void Lobby::arrive() {
  if (app_.houseAd->isAdShown()) {
    // The ad stays over whatever is on show, and no load follows that would end the wait.
    wasAwayAMinute_ = false;
    app_.loadingOverlay->hide();
    if (Screen* screen = app_.currentScreen()) screen->showTextField(false);
    return;
  }
  app_.houseAd->dropDueAd();
  // Asked under the session's scope, so a full or light load that starts meanwhile does not cut
  // the questions short.
  load_.askAboutAds(app_.session, alertNumbers::kHouseAdMatchAds, alertNumbers::kHouseAdBeforeLobby,
                    [this] { afterAds(); });
}

void Lobby::afterAds() {
  if (wasAwayAMinute_) return getUpToDateRooms();
  const GameState state = app_.navigator().state();
  if (state == GameState::SignedIn) return loadLobby();
  if (state == GameState::OnlineMatch || state == GameState::BotMatch) app_.houseAd->dropDueAd();
  show();
}

void Lobby::getUpToDateRooms() {
  if (view_) view_->lockHeader();
  pushed_.clear();
  isStale_ = false;
  load_.getUpToDateRooms();
}

void Lobby::takePush(const services::PushData& push) {
  // Behind another screen or a load the lists cannot take it now: they are fetched afresh when they show,
  // or when the load has ended.
  if (app_.navigator().state() != GameState::Lobby || !view_ || app_.loadingOverlay->isShown()) {
    isStale_ = true;
    return;
  }

  if (push.kind == services::PushEvent::Chat) return view_->showChatCount(push.roomId, push.unreadChats);
  if (!bringsRoom(push.kind) || !push.room) return;
  // Kept as well as merged: the answer to a refresh on its way replaces lists_ and may be older
  // than this push. afterRefresh() reads the room unchecked, so nothing without one may get in
  // here.
  pushed_.push_back(push);
  lists_.merge(push.kind, *push.room, app_.playerId());
  updateAllTurnData();
}

void Lobby::refreshWhenShown() {
  isStale_ = true;
  if (app_.navigator().state() == GameState::Lobby && view_ && !app_.loadingOverlay->isShown())
    getUpToDateRooms();
}

void Lobby::goToShop() {
  hide();
  app_.navigator().detour(GameState::None);
  app_.store->show(StoreChoice::Premium);
}

void Lobby::followHoldings() {
  if (view_) view_->followHoldings();
}

void Lobby::stopRefreshSpinner() {
  if (view_) view_->stopRefreshSpinner();
}

void Lobby::loadLobbyThenOpen(std::string roomId, std::function<void()> open) {
  // Goes straight to load_, because the lobby's own loadLobby() forgets the match to open.
  load_.loadLobby();
  toOpen_ = {std::move(roomId), std::move(open)};
}

void Lobby::afterFullLoad() {
  connectToRelay();
  if (toOpen_) return openWithinLimit();
  switch (app_.navigator().state()) {
    case GameState::Lobby:
    case GameState::BotMatch: app_.houseAd->dropDueAd(); return show();
    case GameState::SignedIn:
    case GameState::AccountMenu:
    case GameState::SignIn:
    case GameState::SignUp: return show();
    // The flag is lowered first, or afterAds() would refresh lists that have just been loaded.
    default: wasAwayAMinute_ = false; arrive();
  }
}

void Lobby::openWithinLimit() {
  const MatchToOpen match = *std::exchange(toOpen_, std::nullopt);
  app_.houseAd->dropDueAd();
  const std::vector<rules::Room>& rooms = lists_.playersTurn;
  const auto room =
      std::ranges::find_if(rooms, [&match](const rules::Room& room) { return room.id == match.roomId; });
  // Only a match in which the player is to move can lie beyond the limit.
  if (room == rooms.end() || !beyondGameLimit(app_, rooms, lists_.opponentsTurn.size())[room - rooms.begin()])
    return match.open();
  show();
  app_.offers->showUpgradeOffer();
}

void Lobby::afterRefresh() {
  for (const services::PushData& push : std::exchange(pushed_, {})) {
    if (!lists_.isUpToDateWith(*push.room)) lists_.merge(push.kind, *push.room, app_.playerId());
  }
  updateAllTurnData();
  // News that came behind the loading overlay may be later than the answer: the lists are fetched again.
  if (isStale_ && app_.navigator().state() == GameState::Lobby && view_) getUpToDateRooms();
}

void Lobby::updateAllTurnData() {
  if (app_.navigator().state() != GameState::Lobby) return;
  // Without a view there is nothing to rebuild, and show() does all that follows here itself.
  if (!view_) return show();

  view_->rebuild();
  app_.loadingOverlay->hide();
  tellShown();
}

void Lobby::tellShown() {
  if (onShown_) onShown_();
  wasAwayAMinute_ = false;
}

void Lobby::connectToRelay() {
  services::Relay& relay = app_.relayConnection->relayClient();
  if (!relay.isConnected()) relay.connect();
}

void Lobby::backKey() {
  app_.lifecycle->askWhenExit();
}

void Lobby::resume() {
  wasAwayAMinute_ = true;
  arrive();
}

void Lobby::recover(FromTag from) {
  app_.stopWaiting();
  if (from == FromTag::None) stopRefreshSpinner();
  if (from == FromTag::NoInternetConnection) show();
}

}  // namespace quillori
