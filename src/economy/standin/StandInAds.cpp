#include "economy/standin/StandInAds.hpp"

#include "app/App.hpp"

namespace quillori {

using services::AdType;
using Phase = services::AdPluginEvent::Phase;
using Step = AdStage::Step;

void StandInNativeAds::showApplovin() {
  using enum services::AppLovinResponse;
  const auto loaded = [this] { listeners_.appLovin(DidLoadAd); };
  fetchAndPlay(AdType::Interstitial, loaded, [this](Step step) {
    if (step == Step::Refused) return listeners_.appLovin(DidFailToLoadAdWithError);
    listeners_.appLovin(step == Step::Appeared ? WasDisplayedIn : WasHiddenIn);
  });
}

void StandInNativeAds::showChartboost(AdType type) {
  using enum services::ChartboostEvent::Response;
  const auto cached = [this, type] { listeners_.chartboost({type, Cached}); };
  fetchAndPlay(type, cached, [this, type](Step step) {
    switch (step) {
      case Step::Refused: return listeners_.chartboost({type, Failed});
      case Step::Appeared:
        listeners_.chartboost({type, WillDisplay});
        return listeners_.chartboost({type, DidDisplay});
      case Step::Watched: return listeners_.chartboost({type, Reward});
      case Step::Gone: return listeners_.chartboost({type, Closed});
    }
  });
}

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
  if (loaded_.erase(type) == 0) return reportLater({Phase::Failed, type});
  stage_.play(type, [this, type](Step step) {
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

void StandInAdPlugin::reportLater(services::AdPluginEvent event) {
  scope_.after(0ms, [this, event] { listener_(event); });
}

}  // namespace quillori
