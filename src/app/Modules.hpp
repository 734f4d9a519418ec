#pragma once

#include "app/Module.hpp"

namespace quillori {

class AccountMenu;
class AchievementChecks;
class AchievementScreen;
class Advertising;
class Analytics;
class BackgroundSelect;
class BotGameplay;
class BurstCoins;
class Catalogue;
class CreateGame;
class CreditsScreen;
class DictionaryDownload;
class EarnCoin;
class FacebookAccount;
class FlyingCoins;
class FriendList;
class GameStart;
class Gameplay;
class GameplayChat;
class HouseAd;
class LanguageAppSelect;
class LanguageSelect;
class Lifecycle;
class Loading1;
class Loading2;
class Login;
class MainScreen;
class Offers;
class PlayfabAccount;
class Purchases;
class PushNotifications;
class Realtime;
class SceneMain;
class SearchFriend;
class SettingScreen;
class Sharing;
class SinglePlayer;
class StatisticScreen;
class StoreScreen;
class TransScreen;
class TutorialScreen;
class lAudioData;
class uHeader;

/// Every module of the game, under the name by which the others call it. The App fills the shell's slots,
/// and game/Wiring.cpp the rest.
struct Modules {
  // The shell, in app/.
  Slot<Lifecycle> lifecycle{"lifecycle"};
  Slot<SceneMain> sceneMain{"sceneMain"};
  Slot<Login> login{"login"};
  Slot<uHeader> header{"header"};
  Slot<Loading1> loading1{"loading1"};
  Slot<Loading2> loading2{"loading2"};
  Slot<lAudioData> audioData{"audioData"};
  Slot<Analytics> analytics{"analytics"};

  // app/screens/Account.hpp
  Slot<AccountMenu> accountMenu{"accountMenu"};
  Slot<PlayfabAccount> playfabAccount{"playfabAccount"};

  // app/screens/Lobby.hpp
  Slot<MainScreen> mainScreen{"mainScreen"};
  Slot<PushNotifications> push{"push"};

  // app/screens/NewGame.hpp
  Slot<CreateGame> createGame{"createGame"};
  Slot<SearchFriend> searchFriend{"searchFriend"};
  Slot<SinglePlayer> singlePlayer{"singlePlayer"};
  Slot<GameStart> gameplayPhoton{"gameplayPhoton"};
  Slot<BackgroundSelect> backgroundSelect{"backgroundSelect"};
  Slot<TransScreen> transScreen{"transScreen"};
  Slot<Realtime> myPhoton{"myPhoton"};

  // app/screens/Match.hpp
  Slot<Gameplay> gameplay{"gameplay"};
  Slot<BotGameplay> botGameplay{"botGameplay"};
  Slot<TutorialScreen> tutorial{"tutorial"};
  Slot<GameplayChat> gameplaychat{"gameplaychat"};

  // app/screens/Social.hpp
  Slot<FacebookAccount> facebook{"facebook"};
  Slot<Sharing> sharing{"sharing"};
  Slot<FriendList> FBFriendList{"FBFriendList"};

  // app/screens/Economy.hpp
  Slot<Catalogue> catalogue{"catalogue"};
  Slot<Purchases> purchases{"purchases"};
  Slot<Offers> offers{"offers"};
  Slot<StoreScreen> store{"store"};
  Slot<EarnCoin> earnCoin{"earnCoin"};
  Slot<Advertising> adslib{"adslib"};
  Slot<HouseAd> myAds{"myAds"};
  Slot<FlyingCoins> flyingCoin{"flyingCoin"};
  Slot<BurstCoins> burstCoin{"burstCoin"};

  // app/screens/Progress.hpp
  Slot<AchievementChecks> achievements{"achievements"};
  Slot<AchievementScreen> achvmnt{"achvmnt"};
  Slot<StatisticScreen> statistic{"statistic"};

  // app/screens/Preferences.hpp
  Slot<SettingScreen> setting{"setting"};
  Slot<CreditsScreen> credit{"credit"};
  Slot<LanguageSelect> languageSelect{"languageSelect"};
  Slot<LanguageAppSelect> languageApp{"languageApp"};
  Slot<DictionaryDownload> dictionaries{"dictionaries"};
};

}  // namespace quillori
