#include "economy/Adslib.hpp"

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Match.hpp"
#include "economy/standin/StandInAds.hpp"

namespace quillori {

using services::AdType;

void Adslib::onStart() {
  if (app_.settings.isSimulator) return;
  if (app_.isAndroid()) {
    ApplovinADR_ = std::make_unique<StandInAdPlugin>(app_);
    ApplovinADR_->init(app_.settings.dataid.applovinSdkKey,
                       std::bind_front(&Adslib::ApplovinADRListener, this));
  } else {
    myNative_ = std::make_unique<StandInNativeAds>(
        app_, services::NativeAds::Listeners{.chartboost = std::bind_front(&Adslib::chartBoostListener, this),
                                             .appLovin = std::bind_front(&Adslib::AppLovinListener, this)});
  }
}

void Adslib::showInterstitial(std::function<void()> onClosed) {
  if (myNative_) {
    const bool isAgainstComputer = app_.openMatch() == app_.botGameplay.get();
    isAgainstComputer ? myNative_->showChartboost(AdType::Interstitial) : myNative_->showApplovin();
  } else if (!showIfLoaded(AdType::Interstitial)) {
    return onClosed();
  }
  waiting_.push_back(std::move(onClosed));
}

void Adslib::showCBVideoReward() {
  if (!myNative_) return;
  app_.audioData->pauseMusic();
  myNative_->showChartboost(AdType::RewardedVideo);
}

void Adslib::ApplovinADRVideoReward() {
  showIfLoaded(AdType::RewardedVideo);
}

void Adslib::chartBoostListener(const services::ChartboostEvent& event) {
  using enum services::ChartboostEvent::Response;
  const bool isOver = event.response == Closed || event.response == Failed;
  if (event.type == AdType::Interstitial) {
    if (isOver || event.response == Clicked) afterInterstitial();
    return;
  }
  if (event.response == Reward) return grantVideoReward();
  if (!isOver) return;
  // However the video ended: one that was skipped in a match would otherwise leave the music off for good.
  app_.audioData->resumeMusic();
  if (event.response == Failed && app_.gameState == GameState::EarnCoin) {
    notices::show(app_, app_.session, app_.texts().NOTIF_TITLE[2], app_.texts().NOTIF_MSG[1]);
  }
}

// What the native layer tells of its interstitials changes nothing: the showing flag waits for the resume
// that follows the ad.
void Adslib::AppLovinListener(services::AppLovinResponse) {}

bool Adslib::showIfLoaded(AdType type) {
  if (!ApplovinADR_) return false;
  const bool isLoaded = ApplovinADR_->isLoaded(type);
  isLoaded ? ApplovinADR_->show(type) : ApplovinADR_->load(type);
  return isLoaded;
}

void Adslib::ApplovinADRListener(const services::AdPluginEvent& event) {
  using enum services::AdPluginEvent::Phase;
  if (event.phase == Init) {
    ApplovinADR_->load(AdType::Interstitial);
    ApplovinADR_->load(AdType::RewardedVideo);
  }
  if (event.phase == ValidationSucceeded) grantVideoReward();
  const bool isUsedUp = event.phase == Hidden || event.phase == PlaybackEnded;
  if (isUsedUp && !ApplovinADR_->isLoaded(event.type)) ApplovinADR_->load(event.type);
  const bool isOver = event.phase == Hidden || event.phase == Failed;
  if (isOver && event.type == AdType::Interstitial) afterInterstitial();
}

void Adslib::afterInterstitial() {
  for (const auto& onClosed : std::exchange(waiting_, {})) {
    onClosed();
  }
}

void Adslib::grantVideoReward() {
  // A grant that fails lets the music play on, whatever follows.
  const auto stopWaitingIfOffline = [this](bool online) {
    app_.audioData->resumeMusic();
    if (!online) app_.engine.setActivityIndicator(false);
  };
  const auto hasBalance = [this](const services::Reply& reply) {
    const bool isPaid = reply.ok() && reply.results()["balance"]["Balance"].present();
    if (!isPaid) app_.audioData->resumeMusic();
    return isPaid;
  };
  app_.engine.setActivityIndicator(true);
  request(app_, app_.session, {.number = 120, .accepts = hasBalance, .onExhausted = stopWaitingIfOffline},
          services::Action::AddCoinsForCBVideoRewards, {}, [this](const services::Reply& reply) {
            PlayerRecord& player = app_.Player;
            player.coin = reply.results()["balance"]["Balance"].integer({.min = 0});
            app_.header->setCoinText(player.coin);
            if (++player.cbVideoReward.marked == 1) player.cbVideoReward.last = app_.engine.wallTime();
            app_.saveAllData();
            // A network may keep its last page up after the reward; the game's music need not wait for it.
            app_.audioData->resumeMusic();
            if (app_.gameState == GameState::EarnCoin) app_.earnCoin->initVideoRewards();
            if (app_.gameState == GameState::GamePlay) app_.gameplay->HideAnimAdsGameplay();
            app_.engine.setActivityIndicator(false);
          });
}

}  // namespace quillori
