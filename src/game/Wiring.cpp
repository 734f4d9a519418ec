/*
 * Fills the App's members for screens and services, naming for each the class that serves it. Each
 * call of wire pairs one class with one member, and takes along whatever else that class needs.
 * The calls around the social plugin depend on their order: the sign-in has to be wired first,
 * because the plugin that it hands out goes on to the sharing and the friend list.
 */
#include "game/Wiring.hpp"

#include "account/AccountMenu.hpp"
#include "account/PasswordAccount.hpp"
#include "app/App.hpp"
#include "bot/BotMatch.hpp"
#include "economy/CoinEffects.hpp"
#include "economy/EarnCoin.hpp"
#include "economy/HouseAdOffer.hpp"
#include "economy/InAppPurchases.hpp"
#include "economy/NetworkAdvertising.hpp"
#include "economy/PremiumOffers.hpp"
#include "economy/Store.hpp"
#include "economy/StoreCatalogue.hpp"
#include "lobby/Lobby.hpp"
#include "lobby/Notifications.hpp"
#include "newgame/BackgroundSelect.hpp"
#include "newgame/CreateGame.hpp"
#include "newgame/GameStartRouter.hpp"
#include "newgame/MatchIntro.hpp"
#include "newgame/PumpedRelayConnection.hpp"
#include "newgame/SearchFriend.hpp"
#include "newgame/SinglePlayer.hpp"
#include "online/OnlineMatch.hpp"
#include "online/chat/MatchChat.hpp"
#include "progress/AchievementChecker.hpp"
#include "progress/Achievements.hpp"
#include "progress/Statistics.hpp"
#include "settings/AppLanguage.hpp"
#include "settings/Credits.hpp"
#include "settings/DictionaryDownloadPopUp.hpp"
#include "settings/MatchLanguage.hpp"
#include "settings/SettingsMenu.hpp"
#include "social/FriendList.hpp"
#include "social/PluginSignIn.hpp"
#include "social/SocialSharing.hpp"
#include "social/standin/StandInPlugin.hpp"
#include "social/standin/StandInShareSheets.hpp"
#include "tutorial/Tutorial.hpp"

namespace quillori {

void wireGame(App& app) {
  // The template argument names the class and the argument the member it serves, so another
  // implementation is put in by changing that name and its include.
  app.wire<AccountMenu>(app.accountMenu);
  app.wire<StoreCatalogue>(app.catalogue);
  app.wire<InAppPurchases>(app.purchases);
  // The lobby's game boxes reach the upgrade offer through this member when a game is beyond the
  // limit.
  app.wire<PremiumOffers>(app.offers);
  app.wire<Store>(app.store);
  app.wire<EarnCoin>(app.earnCoin);
  app.wire<NetworkAdvertising>(app.advertising);
  app.wire<HouseAdOffer>(app.houseAd);
  app.wire<Lobby>(app.lobby);
  app.wire<Notifications>(app.pushNotifications);
  app.wire<PasswordAccount>(app.passwordAccount);
  app.wire<MatchLanguage>(app.matchLanguage);
  app.wire<DictionaryDownloadPopUp>(app.dictionaryDownload);
  app.wire<SinglePlayer>(app.singlePlayer);
  app.wire<CreateGame>(app.createGame);
  app.wire<SearchFriend>(app.searchFriend);
  app.wire<GameStartRouter>(app.gameStart);
  app.wire<BackgroundSelect>(app.backgroundSelect);
  app.wire<MatchIntro>(app.matchIntro);
  app.wire<PumpedRelayConnection>(app.relayConnection);
  // The StandInPlugin is moved into the sign-in, and the reference is then taken from what wire
  // returns. It is a borrowed reference, not a second owner, and the next two services get the
  // same plugin instead of making their own.
  auto& socialPlugin =
      app.wire<PluginSignIn>(app.socialSignIn, std::make_unique<StandInPlugin>(app)).plugin();
  // Unlike the plugin, the share sheets are handed over for good, as a unique_ptr of their own.
  app.wire<SocialSharing>(app.sharing, socialPlugin, std::make_unique<StandInShareSheets>(app));
  app.wire<FriendList>(app.friendList, socialPlugin);
  // The online match, the bot match and the tutorial are separate classes in separate members, so
  // wiring one does not replace another.
  app.wire<match::OnlineMatch>(app.onlineMatch);
  app.wire<MatchChat>(app.matchChat);
  app.wire<match::BotMatch>(app.botMatch);
  app.wire<match::Tutorial>(app.tutorial);
  app.wire<CoinFlightEffect>(app.coinFlight);
  app.wire<CoinBurstEffect>(app.coinBurst);
  app.wire<AchievementChecker>(app.achievementChecks);
  app.wire<Achievements>(app.achievements);
  app.wire<Statistics>(app.statistics);
  app.wire<SettingsMenu>(app.settingsMenu);
  app.wire<Credits>(app.credits);
  app.wire<AppLanguage>(app.appLanguage);
}

}  // namespace quillori
