/*
 * Shows the pop-ups that sell Premium, one at a time, in a single scope. Each show method first
 * goes through the common opening step, which refuses if Premium is held or the catalogue is not
 * loaded, and otherwise replaces the pop-up that was up; the method then fills the new group. The
 * kind set at opening decides which product is priced and bought, and the closing flag turns
 * presses away from the start of the closing motion until the next opening.
 */
#include "economy/PremiumOffers.hpp"

#include "app/App.hpp"
#include "app/Lifecycle.hpp"
#include "app/Motion.hpp"
#include "app/OfferPanel.hpp"
#include "data/Texts.hpp"
#include "data/layout/Language.hpp"
#include "data/layout/Store.hpp"
#include "economy/PremiumBar.hpp"

namespace quillori {

using namespace data::STORE;

PremiumOffers::PremiumOffers(App& app) : Offers(app), scope_(app.session.child()) {}

void PremiumOffers::showPremiumOffer() {
  if (!open(Kind::Premium)) return;
  const data::ScreenTexts& t = app_.texts().TEXT;
  widgets::createImage(popUp_, BARPREMIUMPOPUP);
  // The balloon's lines lean 15 degrees anticlockwise.
  widgets::createLines(popUp_, t.ADSUPGRADE.FREEVERSION, {.y = -80, .rotation = -15});
  widgets::createLines(popUp_, t.ADSUPGRADE.PREMIUMBENEFITS, {.y = 64}, kOnPanel);

  // The price stands out a little more than the record's own "Buy now".
  data::TextRecord caption = priceLabel(product().price, t.BUYNOWREDBTN);
  caption.size = data::kDefaultFont.SIZE + 2;
  ButtonUse use = whileOpen(&PremiumOffers::buy);
  use.caption = caption;
  widgets::createButton(app_, popUp_, BTNSTOREPREMIUM, {.y = 128, .id = "btnPurchasePremiumStore"}, use);
  addCloseButton(BARPREMIUMPOPUP, "btnClosePremiumStore");
}

void PremiumOffers::showPremiumGoldOffer() {
  if (!open(Kind::PremiumGold)) return;
  addPremiumBar(app_, popUp_, "btnShopPremiumGold", product().price, whileOpen(&PremiumOffers::buy));
  addCloseButton(BARPREMIUM, "btnCloseShopPremiumGold");
}

void PremiumOffers::showUpgradeOffer() {
  if (!open(Kind::Upgrade)) return;
  addOfferPanel(app_, popUp_, Offer::Premium,
                {.submitId = "btnSubmitUpgradeAds",
                 .closeId = "btnCloseUpgradeAds",
                 .product = product(),
                 .onSubmit = [this] { buy(); },
                 .onClose = [this] { close(); },
                 .accepts = [this] { return !isClosing_; }});
}

void PremiumOffers::hidePremiumGoldOffer() {
  // The kind outlives its pop-up, so this may ask for a close when nothing is open; the closing
  // flag, still set from the last time, makes that do nothing.
  if (kind_ == Kind::PremiumGold) return close();
  // The pop-ups share the shade, which goes whichever of them is up; the other stays until it is closed.
  if (shade_) shade_.setVisible(false);
}

bool PremiumOffers::open(Kind kind) {
  if (app_.entitlements.holds(data::Product::Kind::Premium)) return false;
  if (!app_.catalogue->isLoaded()) {
    // Nothing shows this time; the fetch only lets a later call find the catalogue loaded.
    app_.catalogue->fetch();
    return false;
  }
  // Also ends a closing motion that is still running, whose last step would otherwise close the
  // new pop-up.
  scope_.close();
  isClosing_ = false;
  // Set before the caller fills the pop-up, since the price is looked up by it.
  kind_ = kind;
  const engine::Group layer = scope_.group(app_.layers.overlays);
  app_.lifecycle->answerBackKey(scope_, layer, [this] { close(); });
  shade_ = widgets::createShade(app_, layer);
  shade_.setId("rectDarkShadow");
  popUp_ = layer.addGroup(widgets::centre(app_));
  popUp_.setVisible(true);
  growIn(scope_, popUp_, {.toPeak = 200ms, .toEnd = 100ms, .peak = kOvershoot});
  return true;
}

void PremiumOffers::addCloseButton(const data::Picture& bar, std::string_view id) {
  // For a bar of 300 by 200 the centre lies at 141, -100: on the upper edge, 9 in from the right.
  widgets::createButton(app_, popUp_, data::LANGUAGE::BCANCEL,
                        {.x = bar.W / 2 - 9, .y = -bar.H / 2, .id = id}, whileOpen(&PremiumOffers::close));
}

ButtonUse PremiumOffers::whileOpen(void (PremiumOffers::*action)()) {
  return {.onRelease = std::bind_front(action, this), .accepts = [this] { return !isClosing_; }};
}

void PremiumOffers::buy() {
  // The pop-up stays up meanwhile. Once the holdings have come, the purchases hide the gold offer
  // if the lobby is showing.
  app_.purchases->purchaseProduct(product().productId);
}

PricedProduct PremiumOffers::product() const {
  return kind_ == Kind::Upgrade ? app_.catalogue->upgradePremium() : app_.catalogue->popUpPremium();
}

void PremiumOffers::close() {
  // The exchange lets only the first call through, so a second press cannot start the motion
  // twice.
  if (!popUp_ || std::exchange(isClosing_, true)) return;
  // The motion runs in the scope that it ends, so the scope may close only when it is over.
  popOut(scope_, popUp_, [this] { scope_.close(); });
}

}  // namespace quillori
