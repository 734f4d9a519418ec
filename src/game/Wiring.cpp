#include "game/Wiring.hpp"

#include "account/uAccountMenu.hpp"
#include "account/uPlayfabAccount.hpp"
#include "app/App.hpp"
#include "bot/BotScreen.hpp"
#include "economy/Adslib.hpp"
#include "economy/CoinEffects.hpp"
#include "economy/InAppPurchases.hpp"
#include "economy/PremiumOffers.hpp"
#include "economy/StoreCatalogue.hpp"
#include "economy/uEarnCoin.hpp"
#include "economy/uMyAds.hpp"
#include "economy/uStore.hpp"
#include "lobby/Notifications.hpp"
#include "lobby/uMainScreen.hpp"
#include "newgame/RelayConnection.hpp"
#include "newgame/uBackgroundSelect.hpp"
#include "newgame/uCreateGame.hpp"
#include "newgame/uGameplayPhoton.hpp"
#include "newgame/uSearchFriend.hpp"
#include "newgame/uSinglePlayer.hpp"
#include "newgame/uTransScreen.hpp"
#include "online/OnlineScreen.hpp"
#include "online/chat/uGameplayChat.hpp"
#include "progress/Achievements.hpp"
#include "progress/uAchievement.hpp"
#include "progress/uStatistic.hpp"
#include "settings/DownloadPopUp.hpp"
#include "settings/uCredits.hpp"
#include "settings/uLanguageAppSelect.hpp"
#include "settings/uLanguageSelect.hpp"
#include "settings/uSetting.hpp"
#include "social/FriendListFB.hpp"
#include "social/SocialAccount.hpp"
#include "social/SocialSharing.hpp"
#include "social/standin/StandInPlugin.hpp"
#include "social/standin/StandInShareSheets.hpp"
#include "tutorial/uTutorial.hpp"

namespace quillori {

void wireGame(App& app) {
  app.wire<uAccountMenu>(app.accountMenu);
  app.wire<StoreCatalogue>(app.catalogue);
  app.wire<InAppPurchases>(app.purchases);
  app.wire<PremiumOffers>(app.offers);
  app.wire<uStore>(app.store);
  app.wire<uEarnCoin>(app.earnCoin);
  app.wire<Adslib>(app.adslib);
  app.wire<uMyAds>(app.myAds);
  app.wire<uMainScreen>(app.mainScreen);
  app.wire<Notifications>(app.push);
  app.wire<uPlayfabAccount>(app.playfabAccount);
  app.wire<uLanguageSelect>(app.languageSelect);
  app.wire<DownloadPopUp>(app.dictionaries);
  app.wire<uSinglePlayer>(app.singlePlayer);
  app.wire<uCreateGame>(app.createGame);
  app.wire<uSearchFriend>(app.searchFriend);
  app.wire<uGameplayPhoton>(app.gameplayPhoton);
  app.wire<uBackgroundSelect>(app.backgroundSelect);
  app.wire<uTransScreen>(app.transScreen);
  app.wire<RelayConnection>(app.myPhoton);
  auto& socialPlugin = app.wire<SocialAccount>(app.facebook, std::make_unique<StandInPlugin>(app)).plugin();
  app.wire<SocialSharing>(app.sharing, socialPlugin, std::make_unique<StandInShareSheets>(app));
  app.wire<FriendListFB>(app.FBFriendList, socialPlugin);
  app.wire<match::OnlineScreen>(app.gameplay);
  app.wire<uGameplayChat>(app.gameplaychat);
  app.wire<match::BotScreen>(app.botGameplay);
  app.wire<match::uTutorial>(app.tutorial);
  app.wire<uFlyingCoins>(app.flyingCoin);
  app.wire<uBurstCoins>(app.burstCoin);
  app.wire<Achievements>(app.achievements);
  app.wire<uAchievement>(app.achvmnt);
  app.wire<uStatistic>(app.statistic);
  app.wire<uSetting>(app.setting);
  app.wire<uCredits>(app.credit);
  app.wire<uLanguageAppSelect>(app.languageApp);
}

}  // namespace quillori
