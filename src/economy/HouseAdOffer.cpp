/*
 * Brings one promotion to the lobby and shows it at most once for each time it is fetched. The
 * fetch keeps the ad only while its window is open, and stores its picture before the way to the
 * lobby goes on. When the lobby has shown, the ad is taken out of its slot and built in a scope of
 * its own, so that closing this scope clears the overlay, its back key and its countdown together.
 * A tap on the picture, the close button and the back key all end in the same hiding step.
 */
#include "economy/HouseAdOffer.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Lifecycle.hpp"
#include "app/Ways.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Lobby.hpp"
#include "data/Texts.hpp"
#include "data/layout/Language.hpp"
#include "economy/standin/StoreSheets.hpp"
#include "engine/Http.hpp"

namespace quillori {
namespace {

using data::LANGUAGE::BCANCEL;
using services::Action;
using services::Reply;

constexpr engine::Size kPicture{312, 348};
/// The countdown under the close button, as large as the lobby's best score.
constexpr float kCountdownSize = 17;

/// Where the record puts the close button, but never where it could not be reached.
engine::Point closeButtonOf(const Promotion& ad, engine::Size content) {
  // The button's centre may lie this far from the middle. With content 400 wide and a button 40
  // wide the reach is 180: a recorded x of 0.5 gives 156 + 20 = 176 and stays, while 0.6 gives
  // 207.2 and is pulled back to 180.
  const float reachX = (content.width - BCANCEL.W) / 2;
  const float reachY = (content.height - BCANCEL.H) / 2;
  return {std::clamp(ad.closeButtonAt.x * kPicture.width + BCANCEL.W / 2, -reachX, reachX),
          std::clamp(-ad.closeButtonAt.y * kPicture.height - BCANCEL.H / 2, -reachY, reachY)};
}

/// A refusal only means that there is no ad.
Site siteOf(App& app, int number) {
  Site site = siteOnWayToLobby(app, number);
  site.accepts = anyReply;
  return site;
}

}  // namespace

// The app page has its own scope because following an ad opens the page and then hides the ad,
// whose scope closes soon after.
HouseAdOffer::HouseAdOffer(App& app)
    : HouseAd(app), scope_(app.session.child()), appPage_(app.session.child()) {}

void HouseAdOffer::onStart() {
  app_.lobby->whenShown([this] { showDueAd(); });
}

void HouseAdOffer::fetchDueAd(int number, std::function<void()> next) {
  request(app_, app_.session, siteOf(app_, number), Action::GetHouseAd, {}, [this, next](const Reply& reply) {
    // Overwritten by each reply, so an earlier ad does not outlast a reply that brings none.
    due_ = Promotion::read(reply.results());
    if (due_ && !due_->isOnAt(now())) dropDueAd();
    if (!due_) return next();
    // The way goes on whether or not the picture arrived; a missing one is noticed when the ad is
    // about to show.
    app_.session.request({.url = due_->pictureUrl, .saveAs = pictureOf(*due_)},
                         [next](const engine::HttpResult&) { next(); });
  });
}

std::filesystem::path HouseAdOffer::pictureOf(const Promotion& ad) const {
  return app_.engine.areas().temporary / "promotions" / ad.fileName;
}

std::time_t HouseAdOffer::now() const {
  // The difference is how far the device's clock runs ahead: at 1000 on the device and a
  // difference of 30, the back-end has 970.
  return app_.engine.wallTime() - app_.backend->clockDifference().count();
}

void HouseAdOffer::showDueAd() {
  // Emptied before the checks, so an ad that is held or lacks its picture is not tried again at
  // the next lobby.
  const std::optional<Promotion> ad = std::exchange(due_, std::nullopt);
  if (!ad || isHeld(*ad)) return;
  // An earlier ad may still be waiting out its last moment in this scope, and its delayed close
  // must not hit the new overlay.
  scope_.close();
  overlay_ = scope_.group(app_.layers.overlays);
  app_.lifecycle->answerBackKey(scope_, overlay_, [this] { hide(); });
  widgets::createShade(app_, overlay_);
  const engine::Group panel = overlay_.addGroup(widgets::centre(app_));
  const engine::Image picture = panel.addImage(pictureOf(*ad).string(), kPicture, {.id = "btnAdsSpcPromo"});
  // Takes the shade away too. The text field has not been hidden yet, so there is nothing to bring
  // back.
  if (!picture.loaded()) return scope_.close();
  picture.onTap([this, ad] { follow(*ad); });
  addControls(panel, *ad);
  showTextField(false);
}

bool HouseAdOffer::isHeld(const Promotion& ad) const {
  return ad.kind == Promotion::Kind::Product && app_.purchases->isHeld(ad.product);
}

void HouseAdOffer::addControls(const engine::Group& panel, const Promotion& ad) {
  const engine::Point close = closeButtonOf(ad, app_.engine.device().content);
  widgets::createButton(app_, panel, BCANCEL, {.x = close.x, .y = close.y, .id = "BClose"},
                        {.onRelease = [this] { hide(); }});

  const engine::Text countdown =
      panel.addText("", {.size = kCountdownSize}, {.y = close.y - BCANCEL.H, .id = "countdown"});
  const auto tick = [this, countdown, end = ad.endsAt] {
    const std::chrono::seconds left(end - now());
    // Only the countdown goes when the time is up; an ad that is already open stays until it is
    // closed or followed.
    if (left < 1s) return countdown.remove();
    countdown.setText(formats::countdownText(left));
  };
  // Fills in the text now, which would otherwise stay empty for the first second.
  tick();
  scope_.every(1s, tick);
}

void HouseAdOffer::follow(const Promotion& ad) {
  app_.analytics->report(fmt::format("promo:btnAdsSpcPromo:{}", static_cast<int>(ad.kind)));
  if (ad.kind == Promotion::Kind::OtherApp) {
    showAppPage(appPage_, app_, app_.isAndroid() ? ad.androidPackage : ad.iosAppId);
  } else if (ad.kind == Promotion::Kind::Product) {
    // A product ad that names no product leads to the shop.
    ad.product.empty() ? app_.lobby->goToShop() : app_.purchases->purchaseProduct(ad.product);
  }
  hide();
}

// The overlay goes at once, but counts as shown for a moment longer, so that a load which it started does not
// start another.
void HouseAdOffer::hide() {
  if (overlay_ && overlay_.visible()) {
    overlay_.setVisible(false);
    scope_.after(100ms, [this] { scope_.close(); });
  } else {
    scope_.close();
  }
  showTextField(true);
}

void HouseAdOffer::showTextField(bool shown) const {
  if (Screen* screen = app_.currentScreen()) screen->showTextField(shown);
}

}  // namespace quillori
