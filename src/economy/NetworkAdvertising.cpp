#include "economy/NetworkAdvertising.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Holdings.hpp"
#include "app/Journal.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Match.hpp"
#include "economy/standin/AdStage.hpp"

namespace quillori {

using services::AdType;
using Step = services::AdNetwork::Step;

namespace {

constexpr NetworkAdvertising::Serving kAndroid{.keepsOneLoaded = true};
constexpr NetworkAdvertising::Serving kIos{.pausesMusicForVideo = true, .saysWhenAVideoFails = true};

}  // namespace

void NetworkAdvertising::onStart() {
  if (app_.settings.isSimulator) return;
  serving_ = app_.isAndroid() ? kAndroid : kIos;
  network_ = std::make_unique<AdStage>(app_);
  if (!serving_.keepsOneLoaded) return;
  keepLoaded(AdType::Interstitial);
  keepLoaded(AdType::RewardedVideo);
}

void NetworkAdvertising::showInterstitial(std::function<void()> onClosed) {
  if (!present(AdType::Interstitial)) return onClosed();
  waiting_.push_back(std::move(onClosed));
}

void NetworkAdvertising::showVideoReward() {
  if (present(AdType::RewardedVideo) && serving_.pausesMusicForVideo) app_.soundEffects->pauseMusic();
}

bool NetworkAdvertising::present(AdType type) {
  if (!network_) return false;
  if (network_->isLoaded(type)) {
    show(type);
    return true;
  }
  if (serving_.keepsOneLoaded) {
    keepLoaded(type);
    return false;
  }
  network_->load(type, [this, type](bool isLoaded) { isLoaded ? show(type) : end(type, true); });
  return true;
}

void NetworkAdvertising::show(AdType type) {
  network_->show(type, [this, type](Step step) {
    switch (step) {
      case Step::Appeared: return;
      case Step::Watched: return grantVideoReward();
      case Step::Gone:
        if (serving_.keepsOneLoaded && !network_->isLoaded(type)) keepLoaded(type);
        return end(type, false);
      case Step::Refused: return end(type, true);
    }
  });
}

/// A load that fails is tried again at the next request, or as the next advertisement goes.
void NetworkAdvertising::keepLoaded(AdType type) {
  network_->load(type, [](bool) {});
}

void NetworkAdvertising::end(AdType type, bool hasFailed) {
  if (type == AdType::Interstitial) return afterInterstitial();
  // However the video ended: one that was skipped in a match would otherwise leave the music off for good.
  app_.soundEffects->resumeMusic();
  if (hasFailed && serving_.saysWhenAVideoFails && app_.navigator().state() == GameState::EarnCoin) {
    notices::show(app_, app_.session, app_.texts().titles.noVideo, app_.texts().messages.noVideo);
  }
}

void NetworkAdvertising::afterInterstitial() {
  for (const auto& onClosed : std::exchange(waiting_, {})) {
    onClosed();
  }
}

void NetworkAdvertising::grantVideoReward() {
  // A grant that fails lets the music play on, whatever follows.
  const auto stopWaitingIfOffline = [this](bool online) {
    app_.soundEffects->resumeMusic();
    if (!online) app_.engine.setActivityIndicator(false);
  };
  const auto hasBalance = [this](const services::Reply& reply) {
    const bool isPaid = reply.ok() && reply.results()["balance"]["Balance"].present();
    if (!isPaid) app_.soundEffects->resumeMusic();
    return isPaid;
  };
  app_.engine.setActivityIndicator(true);
  // Owed from the end of the video: a grant that meets no connection is paid once there is one, whatever
  // is shown by then, and after a close too.
  app_.journal->pay(
      app_.session,
      {.number = alertNumbers::kVideoReward, .accepts = hasBalance, .onExhausted = stopWaitingIfOffline},
      Owed::VideoReward, services::Action::PayRewardedVideo, {}, [this](const services::Reply& reply) {
        PlayerRecord& player = app_.player;
        const base::Field balance = reply.results()["balance"];
        takeBalance(app_, app_.session, reply, balance["Balance"], balance["figuresOrder"]);
        if (++player.rewardedVideos.seen == 1) player.rewardedVideos.since = app_.engine.wallTime();
        app_.saveRecord();
        // A network may keep its last page up after the reward; the game's music need not wait
        // for it.
        app_.soundEffects->resumeMusic();
        if (app_.navigator().state() == GameState::EarnCoin) app_.earnCoin->initVideoRewards();
        if (app_.navigator().state() == GameState::OnlineMatch) app_.onlineMatch->closeAdOffer();
        app_.engine.setActivityIndicator(false);
      });
}

}  // namespace quillori
