// Which screen answers for each state, and which match lies under what is on show. What a screen does about
// the back key, a resume and a lost connection is in the screen's own folder.

#include "app/App.hpp"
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
  switch (navigator_.state()) {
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
  const GameState state = navigator_.state() == GameState::Store ? navigator_.wayBack() : navigator_.state();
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
  navigator_.back();
}

}  // namespace quillori
