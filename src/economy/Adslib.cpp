#include "economy/Adslib.hpp"

#include "app/App.hpp"
#include "app/Retry.hpp"
#include "app/lAudioData.hpp"
#include "app/lGeneral.hpp"
#include "app/screens/Match.hpp"
#include "app/uHeader.hpp"
#include "economy/standin/StandInAds.hpp"

namespace quillori {

using services::AdEvent;
using services::AdType;

Adslib::Adslib(App& app)
    : Advertising(app),
      network_(std::make_unique<StandInAds>(app, std::bind_front(&Adslib::onEvent, this))) {}

void Adslib::onStart() {
  if (!app_.isAndroid()) return;
  network_->load(AdType::Interstitial);
  network_->load(AdType::RewardedVideo);
}

void Adslib::showInterstitial(std::function<void()> onClosed) {
  if (!show(AdType::Interstitial)) return onClosed();
  waiting_.push_back(std::move(onClosed));
}

void Adslib::showCBVideoReward() {
  if (!app_.isAndroid()) app_.audioData->PauseMusicBG();
  show(AdType::RewardedVideo);
}

bool Adslib::show(AdType type) {
  const bool canShow = !app_.isAndroid() || network_->isLoaded(type);
  canShow ? network_->show(type) : network_->load(type);
  return canShow;
}

void Adslib::onEvent(const AdEvent& event) {
  using enum AdEvent::Phase;
  if (event.phase == Rewarded) return grantVideoReward();
  if (event.phase != Closed && event.phase != Failed) return;
  if (event.phase == Closed && app_.isAndroid() && !network_->isLoaded(event.type))
    network_->load(event.type);
  event.type == AdType::Interstitial ? afterInterstitial() : afterVideo(event.phase == Failed);
}

void Adslib::afterInterstitial() {
  for (const auto& onClosed : std::exchange(waiting_, {})) {
    onClosed();
  }
}

void Adslib::afterVideo(bool hasFailed) {
  if (app_.isAndroid()) return;
  // However the video ended: one that was skipped in a match would otherwise leave the music off for good.
  app_.audioData->ResumeMusicBG();
  if (hasFailed && app_.gameState == GameState::EarnCoin) {
    lGeneral::showNotice(app_, app_.session, app_.texts().NOTIF_TITLE[2], app_.texts().NOTIF_MSG[1]);
  }
}

void Adslib::grantVideoReward() {
  const auto stopWaitingIfOffline = [this](bool online) {
    if (!online) app_.engine.setActivityIndicator(false);
  };
  app_.engine.setActivityIndicator(true);
  request(app_, app_.session, {.number = 120, .onExhausted = stopWaitingIfOffline},
          services::Action::AddCoinsForCBVideoRewards, {}, [this](const services::Reply& reply) {
            PlayerRecord& player = app_.Player;
            player.coin = reply.results()["balance"]["Balance"].integer({.min = 0});
            app_.header->setCoinText(player.coin);
            if (++player.cbVideoReward.marked == 1) player.cbVideoReward.last = app_.engine.wallTime();
            app_.saveAllData();
            if (app_.gameState == GameState::EarnCoin) app_.earnCoin->initVideoRewards();
            if (app_.gameState == GameState::GamePlay) app_.gameplay->HideAnimAdsGameplay();
            app_.engine.setActivityIndicator(false);
          });
}

}  // namespace quillori
