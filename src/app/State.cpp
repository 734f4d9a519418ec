/*
 * Maps a game state to the fixed text that analytics reports for it. The texts are literals, so
 * the returned view stays valid for the whole run.
 */
#include "app/State.hpp"

namespace quillori {

std::string_view nameOf(GameState state) {
  // The texts are independent of the enumerators: SettingsMenu gives "setting". Renaming an
  // enumerator therefore leaves the reported name as it was.
  switch (state) {
    using enum GameState;
    case None: break;
    case SignedIn: return "sceneMain";
    case AccountMenu: return "AccountMenu";
    case SignIn: return "SignInAccountSignIn";
    case Forgot: return "SignInAccountSignInForgot";
    case SignUp: return "SignInAccountSignUp";
    case Lobby: return "MainScreen";
    case MatchLanguage: return "languageSelect";
    case CreateGame: return "createGame";
    case SearchFriend: return "searchFriend";
    case FriendList: return "FriendListFB";
    case SinglePlayer: return "singlePlayer";
    case PreparingMatch: return "preparingGameplay";
    case BackgroundSelect: return "selectBackground";
    case MatchIntro: return "TransScreen";
    case OnlineMatch: return "GamePlay";
    case MatchChat: return "GamePlayChat";
    case BotMatch: return "BotGamePlay";
    case Tutorial: return "tutorial";
    case Store: return "store";
    case EarnCoin: return "earnCoin";
    case Statistics: return "statistic";
    case Achievements: return "achievement";
    case SettingsMenu: return "setting";
    case Credits: return "credit";
    case AppLanguage: return "languageAppSelect";
  }
  // Reached by None, which breaks out of the switch, and by a value that matches no case.
  return "";
}

}  // namespace quillori
