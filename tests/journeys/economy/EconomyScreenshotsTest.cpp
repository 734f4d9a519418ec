/*
 * Walks a phone through the store, the lobby's offers and a match's advertisements, taking named
 * screenshots on the way. Each test makes its whole walk inside forEachLook and calls guest()
 * there, so every pass sets up its own player. Server settings that a walk depends on are changed
 * before that call.
 */
#include "EconomyJourney.hpp"
#include "app/screens/Economy.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "match/panels/AdsRotation.hpp"

namespace quillori::test {
namespace {

using EconomyScreenshots = EconomyJourney;

TEST_F(EconomyScreenshots, StoreAndFreeCoins) {
  forEachLook([this] {
    Phone& phone =
        guest("Anna", {.record = [](PlayerRecord& record) { record.social.sharedOnMicroblog = true; }});
    openStore(phone);
    phone.screenshot("store-coins");
    const engine::ScrollView list(phone.find("storeList").node());
    // The store opens at the coin packs, so the top of the list, at offset 0, is pictured only
    // after scrolling back.
    list.scrollTo(-420);
    phone.screenshot("store-doubler");
    list.scrollTo(0);
    phone.screenshot("store");
    phone.tap("btnPremium");
    phone.waitUntilStill("sheetConfirm");
    phone.screenshot("sheet-purchase");
    phone.tap("sheetCancel");
    phone.tap("btnFreeCoin");
    phone.screenshot("earn-coins");
    phone.tap("btnCBVideo");
    // A moment into the video's dance.
    phone.wait(2s);
    phone.screenshot("ad-video");
  });
}

TEST_F(EconomyScreenshots, OffersInTheLobby) {
  forEachLook([this] {
    promote({.kind = 1, .iosAppId = "1234567890", .androidPackage = "com.example.puzzles"});
    Phone& phone = guest();
    phone.screenshot("house-ad");
    phone.tap("btnAdsSpcPromo");
    phone.waitUntilStill("sheetConfirm");
    phone.screenshot("sheet-app-page");
    phone.tap("sheetCancel");
    // Naming the tuple type once lets the other entries be plain braces, which needs the three
    // methods to share one signature. The close button is waited for but not tapped.
    for (const auto& [name, show, close] :
         {std::tuple{"offer-premium", &Offers::showPremiumOffer, "btnClosePremiumStore"},
          {"offer-premium-gold", &Offers::showPremiumGoldOffer, "btnCloseShopPremiumGold"},
          {"offer-upgrade", &Offers::showUpgradeOffer, "btnCloseUpgradeAds"}}) {
      (*phone.app.offers.*show)();
      phone.waitUntilStill(close);
      phone.screenshot(name);
    }
  });
}

TEST_F(EconomyScreenshots, AdvertisingInAMatch) {
  forEachLook([this] {
    switchRotationOn();
    Phone& phone = guest();
    TablePlayer player(phone, phone.app);
    player.startComputerMatch(RoomSketch{});
    for (int panel = 1; panel <= 6; ++panel) {
      // For a player who owns nothing, the rotation alternates an interstitial with the next
      // offer, so each turn advances twice: panel 3 takes steps 5 and 6 and gives match-offer-3.
      player.table().ads().advance();
      phone.waitFor("adClose");
      if (panel == 1) phone.screenshot("ad-interstitial");
      phone.tap("adClose");
      player.table().ads().advance();
      phone.waitFor("ads2BtnClose");
      phone.screenshot(fmt::format("match-offer-{}", panel));
      phone.tap("ads2BtnClose");
    }
  });
}

}  // namespace
}  // namespace quillori::test
