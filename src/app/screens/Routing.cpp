// Which screen answers for each state, and what the screens do about the back key, a resume and a lost
// connection where that involves other screens.

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Lifecycle.hpp"
#include "app/Loading.hpp"
#include "app/screens/Account.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/NewGame.hpp"
#include "app/screens/Progress.hpp"
#include "app/screens/Settings.hpp"
#include "app/screens/Social.hpp"

namespace quillori {

Screen* App::currentScreen() const {
  switch (gameState) {
    case GameState::None:
    case GameState::SignedIn:
    case GameState::PreparingMatch: break;
    case GameState::AccountMenu: return accountMenu.get();
    case GameState::SignIn:
    case GameState::Forgot:
    case GameState::SignUp: return passwordAccount.get();
    case GameState::Lobby: return lobby.get();
    case GameState::MatchLanguage: return matchLanguage.get();
    case GameState::CreateGame: return createGame.get();
    case GameState::SearchFriend: return searchFriend.get();
    case GameState::FriendList: return friendList.get();
    case GameState::SinglePlayer: return singlePlayer.get();
    case GameState::BackgroundSelect: return backgroundSelect.get();
    case GameState::MatchIntro: return matchIntro.get();
    case GameState::OnlineMatch: return onlineMatch.get();
    case GameState::MatchChat: return matchChat.get();
    case GameState::BotMatch: return botMatch.get();
    case GameState::Tutorial: return tutorial.get();
    case GameState::Store: return store.get();
    case GameState::EarnCoin: return earnCoin.get();
    case GameState::Statistics: return statistics.get();
    case GameState::Achievements: return achievements.get();
    case GameState::SettingsMenu: return settingsMenu.get();
    case GameState::Credits: return credits.get();
    case GameState::AppLanguage: return appLanguage.get();
  }
  return nullptr;
}

ScoredMatch* App::openMatch() const {
  const GameState state = gameState == GameState::Store ? returnTo : gameState;
  if (state == GameState::OnlineMatch || state == GameState::MatchChat) return onlineMatch.get();
  return state == GameState::BotMatch ? botMatch.get() : nullptr;
}

void App::closeCurrentScreen() {
  Screen* const screen = currentScreen();
  Screen* const match = openMatch();
  if (screen) screen->hide();
  if (match && match != screen) match->hide();
  matchIntro->hide();
  // A pop-up opened over the screen would stand over whatever comes next.
  offers->closeAtOnce();
  houseAd->closeAtOnce();
  dictionaryDownload->hide();
  botThinking->hide();
  // What the screen was waiting for has ended with it, and so has its way back.
  engine.setActivityIndicator(false);
  returnTo = GameState::None;
}

void Screen::prepareForResume() {
  showTextField(false);
}

void Screen::resume() {
  app_.loadingOverlay->hide();
  if (!app_.houseAd->isAdShown()) showTextField(true);
}

void Screen::recover(FromTag) {
  app_.stopWaiting();
  showTextField(true);
}

void AccountMenuScreen::backKey() {
  app_.lifecycle->askWhenExit();
}

void AccountMenuScreen::resume() {
  if (!app_.waitsForSocialSignIn) app_.loadingOverlay->hide();
}

void AccountMenuScreen::recover(FromTag) {
  app_.waitsForSocialSignIn = false;
  app_.stopWaiting();
  app_.signOut(SignOutCause::LostConnection);
}

void LobbyScreen::backKey() {
  app_.lifecycle->askWhenExit();
}

void LobbyScreen::resume() {
  app_.wasAwayAMinute = true;
  app_.houseAd->show();
}

void LobbyScreen::recover(FromTag from) {
  app_.stopWaiting();
  if (from == FromTag::None) stopRefreshSpinner();
  if (from == FromTag::NoInternetConnection) show();
}

void SearchFriendScreen::showTextField(bool shown) {
  app_.headerBar->showSearchField(shown);
}

void BackgroundSelectScreen::recover(FromTag) {
  app_.stopWaiting();
  show();
}

void FriendListScreen::recover(FromTag) {
  app_.stopWaiting();
  hide();
  app_.createGame->show();
}

void OnlineMatchScreen::recover(FromTag from) {
  if (from == FromTag::NoInternetConnection) return backToLobby(from);
  noInternet(from);
}

void BotMatchScreen::recover(FromTag from) {
  if (from == FromTag::None && app_.matchIntro->isShown()) {
    app_.matchIntro->hide();
    from = FromTag::NoInternetConnection;
  }
  if (from == FromTag::NoInternetConnection) return backToLobby(from);
  noInternet(from == FromTag::None ? FromTag::NoInternetConnection : from);
}

// The match goes on under the store, and so do its requests: a computer match's reward lost meanwhile would
// never be asked for again, and its coins never paid, so the match recovers here as it does on its own.
void StoreScreen::recover(FromTag from) {
  ScoredMatch* const match = app_.openMatch();
  leave();
  match ? match->noInternet(from) : app_.stopWaiting();
}

void StoreScreen::leave() {
  ScoredMatch* const match = app_.openMatch();
  const GameState before = std::exchange(app_.returnTo, GameState::None);
  hide();
  if (!match) {
    app_.loadingOverlay->show();
    return app_.lobby->show();
  }
  app_.gameState = before;
  match->resetHeader();
}

void AchievementsScreen::recover(FromTag) {
  backKey();
}

void StatisticsScreen::recover(FromTag) {
  backKey();
}

void SettingsMenuScreen::recover(FromTag) {
  app_.stopWaiting();
}

}  // namespace quillori
