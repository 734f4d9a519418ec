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

// Shows advertisements and passes on what comes of them: callers of an interstitial get to go on,
// and a watched video is paid for. onStart() sets up one network layer for the device, and the two
// show methods choose their path by which one exists. Events come back through the handlers bound
// there, which lead to afterInterstitial() for the callers in waiting_ or to grantVideoReward()
// for the payment. The music stops for a video on one path only, but several ways of ending a
// video start it again.
void Adslib::onStart() {
  if (app_.settings.isSimulator) return;
  if (app_.isAndroid()) {
    adPlugin_ = std::make_unique<StandInAdPlugin>(app_);
    adPlugin_->init(app_.settings.identifiers.advertisingKey,
                    std::bind_front(&Adslib::onAdPluginEvent, this));
  } else {
    nativeAds_ = std::make_unique<StandInNativeAds>(
        app_, services::NativeAds::Listeners{
                  .cachingAds = std::bind_front(&Adslib::onCachingAdEvent, this),
                  .interstitialAds = std::bind_front(&Adslib::onAdvertisingEvent, this)});
  }
}

void Adslib::showInterstitial(bool isOpponentAPerson, std::function<void()> onClosed) {
  // On the simulator both pointers are null: showIfLoaded() then returns false and the caller goes
  // on at once.
  if (nativeAds_) {
    isOpponentAPerson ? nativeAds_->showOnlineInterstitial() : nativeAds_->showCached(AdType::Interstitial);
  } else if (!showIfLoaded(AdType::Interstitial)) {
    // Nothing will be shown, so no event would ever call this listener; it must run now instead of
    // joining the queue.
    return onClosed();
  }
  waiting_.push_back(std::move(onClosed));
}

void Adslib::showVideoReward() {
  if (!nativeAds_) {
    showIfLoaded(AdType::RewardedVideo);
    return;
  }
  // The music is off from here on, so each outcome of the video has to resume it.
  app_.soundEffects->pauseMusic();
  nativeAds_->showCached(AdType::RewardedVideo);
}

void Adslib::onCachingAdEvent(const services::CachingAdEvent& event) {
  using enum services::CachingAdEvent::Response;
  const bool isOver = event.response == Closed || event.response == Failed;
  if (event.type == AdType::Interstitial) {
    // A click lets the game go on as well. If the same advertisement then reports that it closed,
    // the queue is already empty and nothing runs twice.
    if (isOver || event.response == Clicked) afterInterstitial();
    return;
  }
  // The music is left to grantVideoReward(), which resumes it whether the payment succeeds or not.
  if (event.response == Reward) return grantVideoReward();
  if (!isOver) return;
  // However the video ended: one that was skipped in a match would otherwise leave the music off for good.
  app_.soundEffects->resumeMusic();
  // The notice belongs to the screen where the player earns coins; in any other state a failed
  // video passes without a word.
  if (event.response == Failed && app_.gameState == GameState::EarnCoin) {
    notices::show(app_, app_.session, app_.texts().titles.noVideo, app_.texts().messages.noVideo);
  }
}

// What the native layer tells of its interstitials changes nothing: the showing flag waits for the resume
// that follows the ad.
void Adslib::onAdvertisingEvent(services::InterstitialAdResponse) {}

bool Adslib::showIfLoaded(AdType type) {
  if (!adPlugin_) return false;
  const bool isLoaded = adPlugin_->isLoaded(type);
  // A request that finds nothing ready still returns false, but the load it starts can serve a
  // later one.
  isLoaded ? adPlugin_->show(type) : adPlugin_->load(type);
  return isLoaded;
}

void Adslib::onAdPluginEvent(const services::AdPluginEvent& event) {
  using enum services::AdPluginEvent::Phase;
  // The first load of both types; from then on the stock is refilled as it is used up.
  if (event.phase == Init) {
    adPlugin_->load(AdType::Interstitial);
    adPlugin_->load(AdType::RewardedVideo);
  }
  if (event.phase == ValidationSucceeded) grantVideoReward();
  const bool isUsedUp = event.phase == Hidden || event.phase == PlaybackEnded;
  // Both Hidden and PlaybackEnded can come for one advertisement, so the check avoids loading over
  // one that is ready.
  if (isUsedUp && !adPlugin_->isLoaded(event.type)) adPlugin_->load(event.type);
  // PlaybackEnded is not the end here: the callers wait until the advertisement is hidden or has
  // failed.
  const bool isOver = event.phase == Hidden || event.phase == Failed;
  if (isOver && event.type == AdType::Interstitial) afterInterstitial();
}

void Adslib::afterInterstitial() {
  // The queue is emptied before anyone is called, so a listener that asks for another interstitial
  // joins a fresh queue and does not disturb this loop.
  for (const auto& onClosed : std::exchange(waiting_, {})) {
    onClosed();
  }
}

void Adslib::grantVideoReward() {
  // A grant that fails lets the music play on, whatever follows.
  const auto stopWaitingIfOffline = [this](bool online) {
    app_.soundEffects->resumeMusic();
    if (!online) app_.engine.setActivityIndicator(false);
  };
  const auto hasBalance = [this](const services::Reply& reply) {
    // An answer without a balance counts as unpaid even when it is ok, so the listener below can
    // rely on the balance being there.
    const bool isPaid = reply.ok() && reply.results()["balance"]["Balance"].present();
    if (!isPaid) app_.soundEffects->resumeMusic();
    return isPaid;
  };
  app_.engine.setActivityIndicator(true);
  request(app_, app_.session, {.number = 120, .accepts = hasBalance, .onExhausted = stopWaitingIfOffline},
          services::Action::PayRewardedVideo, {}, [this](const services::Reply& reply) {
            PlayerRecord& player = app_.player;
            // The back-end's balance replaces the local one; nothing is added up here.
            player.coins = reply.results()["balance"]["Balance"].integer({.min = 0});
            app_.headerBar->setCoins(player.coins);
            // Only the first video of a count sets the time: going from 0 to 1 stores it, going
            // from 1 to 2 leaves it.
            if (++player.rewardedVideos.marked == 1) player.rewardedVideos.last = app_.engine.wallTime();
            app_.saveAllData();
            // A network may keep its last page up after the reward; the game's music need not wait for it.
            app_.soundEffects->resumeMusic();
            if (app_.gameState == GameState::EarnCoin) app_.earnCoin->initVideoRewards();
            if (app_.gameState == GameState::OnlineMatch) app_.onlineMatch->hideAnimAdsGameplay();
            app_.engine.setActivityIndicator(false);
          });
}

}  // namespace quillori
