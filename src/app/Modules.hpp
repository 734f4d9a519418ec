/*
 * Declares the table through which modules reach one another. Each slot starts empty and holds a
 * plain pointer that only App, its friend, can set, and destroying a slot does not destroy the
 * module. Until it is filled, `->` and `*` throw, while get() and the bool test let a caller look
 * first. So a module may keep its App& from construction, but must leave calls through the slots
 * until wiring is done.
 */
#pragma once

#include "app/Module.hpp"

namespace quillori {

// Names alone are enough here, because a Slot stores just a pointer to the module; a source that
// calls through one must include the header that defines the class, as Login.cpp does with
// app/screens/Account.hpp.
class AccountMenuScreen;
class AchievementChecks;
class AchievementsScreen;
class Advertising;
class Analytics;
class BackgroundSelectScreen;
class BotMatchScreen;
class Catalogue;
class CoinBurst;
class CoinFlight;
class CreateGameScreen;
class CreditsScreen;
class DictionaryDownload;
class EarnCoinScreen;
class FriendListScreen;
class GameStart;
class MatchChatScreen;
class HouseAd;
class AppLanguageScreen;
class MatchLanguageScreen;
class Journal;
class Lifecycle;
class LoadingOverlay;
class BotThinking;
class Login;
class LobbyScreen;
class Offers;
class OnlineMatchScreen;
class PasswordAccountScreen;
class Purchases;
class PushNotifications;
class RelayConnection;
class Splash;
class SearchFriendScreen;
class SettingsMenuScreen;
class Sharing;
class SinglePlayerScreen;
class SocialSignIn;
class StatisticsScreen;
class StoreScreen;
class MatchIntroScreen;
class TutorialScreen;
class SoundEffects;
class HeaderBar;

/// Every module of the game, under the name by which the others call it. The App fills the shell's slots,
/// and game/Wiring.cpp the rest.
struct Modules {
  // The shell, in app/.
  Slot<Lifecycle> lifecycle{"lifecycle"};
  // The slot keeps a view of this text, not a copy, so the text must outlive it, as a literal
  // does. It appears in the error: using this slot while empty reports "The module 'splash' is
  // used".
  Slot<Splash> splash{"splash"};
  Slot<Journal> journal{"journal"};
  Slot<Login> login{"login"};
  Slot<HeaderBar> headerBar{"headerBar"};
  Slot<LoadingOverlay> loadingOverlay{"loadingOverlay"};
  Slot<BotThinking> botThinking{"botThinking"};
  Slot<SoundEffects> soundEffects{"soundEffects"};
  Slot<Analytics> analytics{"analytics"};

  // app/screens/Account.hpp
  Slot<AccountMenuScreen> accountMenu{"accountMenu"};
  // Login shows this form after a refused password, once the sign-out is done.
  Slot<PasswordAccountScreen> passwordAccount{"passwordAccount"};

  // app/screens/Lobby.hpp
  Slot<LobbyScreen> lobby{"lobby"};
  Slot<PushNotifications> pushNotifications{"pushNotifications"};

  // app/screens/NewGame.hpp
  Slot<CreateGameScreen> createGame{"createGame"};
  Slot<SearchFriendScreen> searchFriend{"searchFriend"};
  Slot<SinglePlayerScreen> singlePlayer{"singlePlayer"};
  Slot<GameStart> gameStart{"gameStart"};
  Slot<BackgroundSelectScreen> backgroundSelect{"backgroundSelect"};
  Slot<MatchIntroScreen> matchIntro{"matchIntro"};
  Slot<RelayConnection> relayConnection{"relayConnection"};

  // app/screens/Match.hpp
  Slot<OnlineMatchScreen> onlineMatch{"onlineMatch"};
  Slot<BotMatchScreen> botMatch{"botMatch"};
  Slot<TutorialScreen> tutorial{"tutorial"};
  Slot<MatchChatScreen> matchChat{"matchChat"};

  // app/screens/Social.hpp
  Slot<SocialSignIn> socialSignIn{"socialSignIn"};
  Slot<Sharing> sharing{"sharing"};
  Slot<FriendListScreen> friendList{"friendList"};

  // app/screens/Economy.hpp
  Slot<Catalogue> catalogue{"catalogue"};
  // Login::finishWithAccountInfo() calls restore() here only where the app store is Google's, and
  // before finish().
  Slot<Purchases> purchases{"purchases"};
  Slot<Offers> offers{"offers"};
  Slot<StoreScreen> store{"store"};
  Slot<EarnCoinScreen> earnCoin{"earnCoin"};
  Slot<Advertising> advertising{"advertising"};
  Slot<HouseAd> houseAd{"houseAd"};
  Slot<CoinFlight> coinFlight{"coinFlight"};
  Slot<CoinBurst> coinBurst{"coinBurst"};

  // app/screens/Progress.hpp
  Slot<AchievementChecks> achievementChecks{"achievementChecks"};
  Slot<AchievementsScreen> achievements{"achievements"};
  Slot<StatisticsScreen> statistics{"statistics"};

  // app/screens/Settings.hpp
  Slot<SettingsMenuScreen> settingsMenu{"settingsMenu"};
  Slot<CreditsScreen> credits{"credits"};
  Slot<MatchLanguageScreen> matchLanguage{"matchLanguage"};
  Slot<AppLanguageScreen> appLanguage{"appLanguage"};
  Slot<DictionaryDownload> dictionaryDownload{"dictionaryDownload"};
};

}  // namespace quillori
