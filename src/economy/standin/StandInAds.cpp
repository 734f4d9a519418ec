#include "economy/standin/StandInAds.hpp"

#include "app/App.hpp"

namespace quillori {

using services::AdType;
using Phase = services::AdPluginEvent::Phase;
using Step = AdStage::Step;

void StandInNativeAds::showOnlineInterstitial() {
  using enum services::InterstitialAdResponse;
  const auto loaded = [this] { listeners_.interstitialAds(DidLoadAd); };
  fetchAndPlay(AdType::Interstitial, loaded, [this](Step step) {
    if (step == Step::Refused) return listeners_.interstitialAds(DidFailToLoadAdWithError);
    listeners_.interstitialAds(step == Step::Appeared ? WasDisplayedIn : WasHiddenIn);
  });
}

void StandInNativeAds::showCached(AdType type) {
  using enum services::CachingAdEvent::Response;
  const auto cached = [this, type] { listeners_.cachingAds({type, Cached}); };
  fetchAndPlay(type, cached, [this, type](Step step) {
    switch (step) {
      case Step::Refused: return listeners_.cachingAds({type, Failed});
      case Step::Appeared:
        listeners_.cachingAds({type, WillDisplay});
        return listeners_.cachingAds({type, DidDisplay});
      case Step::Watched: return listeners_.cachingAds({type, Reward});
      case Step::Gone: return listeners_.cachingAds({type, Closed});
    }
  });
}

// A failed fetch reaches the listener as Refused, so each caller has one failure path. onFetched
// runs before play(), which puts the loaded or cached report ahead of the display.
void StandInNativeAds::fetchAndPlay(AdType type, const std::function<void()>& onFetched,
                                    AdStage::Listener listener) {
  stage_.fetch([this, type, onFetched, listener = std::move(listener)](bool fetched) {
    if (!fetched) return listener(Step::Refused);
    onFetched();
    stage_.play(type, listener);
  });
}

StandInAdPlugin::StandInAdPlugin(App& app) : scope_(app.scope.child()), stage_(app) {}

void StandInAdPlugin::init(std::string_view, Listener listener) {
  listener_ = std::move(listener);
  reportLater({Phase::Init});
}

void StandInAdPlugin::load(AdType type) {
  stage_.fetch([this, type](bool fetched) {
    if (fetched) loaded_.insert(type);
    listener_({fetched ? Phase::Loaded : Phase::Failed, type});
  });
}

void StandInAdPlugin::show(AdType type) {
  // One load serves one show: erase() takes the mark away, so a second show() without a new load()
  // ends in Failed.
  if (loaded_.erase(type) == 0) return reportLater({Phase::Failed, type});
  stage_.play(type, [this, type](Step step) {
    // A rewarded video watched to the end gives Displayed, PlaybackBegan, PlaybackEnded,
    // ValidationSucceeded, Hidden; one closed early gives Displayed, PlaybackBegan, Hidden.
    switch (step) {
      case Step::Refused: return listener_({Phase::Failed, type});
      case Step::Appeared:
        listener_({Phase::Displayed, type});
        if (type == AdType::RewardedVideo) listener_({Phase::PlaybackBegan, type});
        return;
      case Step::Watched:
        listener_({Phase::PlaybackEnded, type});
        return listener_({Phase::ValidationSucceeded, type});
      case Step::Gone: return listener_({Phase::Hidden, type});
    }
  });
}

// Lets init() and show() return before the listener hears of the outcome.
void StandInAdPlugin::reportLater(services::AdPluginEvent event) {
  scope_.after(0ms, [this, event] { listener_(event); });
}

}  // namespace quillori
