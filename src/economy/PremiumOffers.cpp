#include "economy/PremiumOffers.hpp"

#include "app/App.hpp"
#include "app/Lifecycle.hpp"
#include "app/OfferPanel.hpp"
#include "data/Texts.hpp"
#include "data/layout/Language.hpp"
#include "data/layout/Shop.hpp"
#include "economy/PremiumBar.hpp"

namespace quillori {

using namespace data::SHOP;

PremiumOffers::PremiumOffers(App& app) : Offers(app), scope_(app.session.child()) {}

void PremiumOffers::ShowPremiumStore() {
  if (!open()) return;
  const data::ScreenTexts& t = app_.texts().TEXT;
  lGeneral::createImage(popUp_, BARPREMIUMPOPUP);
  lGeneral::createText(popUp_, t.PREMIUMBAR[0], {.y = -144});
  lGeneral::createLines(popUp_, t.ADSUPGRADE.BALOON1, {.y = -80, .rotation = -6});
  lGeneral::createLines(popUp_, t.ADSUPGRADE.BALOON2, {.y = 64}, kOnPanel);

  const data::TextRecord caption = priceLabel(app_.catalogue->pricePremium().price, t.BUYNOWCOINS);
  ButtonUse use = whileOpen(&PremiumOffers::buy);
  use.caption = caption;
  lGeneral::createButton(app_, popUp_, BTNSTOREPREMIUM, {.y = 128, .id = "btnPurchasePremiumStore"}, use);
  addCloseButton(BARPREMIUMPOPUP, "btnClosePremiumStore");
}

void PremiumOffers::ShowPremiumGoldStore() {
  if (!open()) return;
  addPremiumBar(app_, popUp_, "btnShopPremiumGold", app_.catalogue->pricePremium().price,
                whileOpen(&PremiumOffers::buy));
  addCloseButton(BARPREMIUM, "btnCloseShopPremiumGold");
}

void PremiumOffers::ShowUpgradePremiumAdsStore() {
  if (!open()) return;
  addOfferPanel(app_, popUp_, Offer::Premium,
                {.submitId = "btnSubmitUpgradeAds",
                 .closeId = "btnCloseUpgradeAds",
                 .onSubmit = [this] { buy(); },
                 .onClose = [this] { close(); },
                 .accepts = [this] { return !isClosing_; }});
}

void PremiumOffers::HidePremiumGoldStore() {
  // The pop-ups share their shade, so whichever is open goes with it.
  close();
}

bool PremiumOffers::open() {
  if (!app_.catalogue->isLoaded()) {
    app_.catalogue->CreatePremiumStoreOnly();
    return false;
  }
  scope_.close();
  isClosing_ = false;
  const engine::Group layer = scope_.group(app_.mainGroup.overlays);
  lGeneral::createShade(app_, layer).setId("rectDarkShadow");
  popUp_ = layer.addGroup(lGeneral::centre(app_));
  lGeneral::popIn(scope_, popUp_);
  app_.lifecycle->takeBackKey(scope_, [this] { close(); });
  return true;
}

void PremiumOffers::addCloseButton(const data::Picture& bar, std::string_view id) {
  lGeneral::createButton(app_, popUp_, data::LANGUAGE::BCANCEL,
                         {.x = bar.W / 2 - 9, .y = -bar.H / 2, .id = id}, whileOpen(&PremiumOffers::close));
}

ButtonUse PremiumOffers::whileOpen(void (PremiumOffers::*action)()) {
  return {.onRelease = std::bind_front(action, this), .accepts = [this] { return !isClosing_; }};
}

void PremiumOffers::buy() {
  app_.purchases->purchaseProduct(app_.catalogue->pricePremium().iapID);
}

void PremiumOffers::close() {
  if (!popUp_ || std::exchange(isClosing_, true)) return;
  lGeneral::popOut(scope_, popUp_, [this] { scope_.close(); });
}

}  // namespace quillori
