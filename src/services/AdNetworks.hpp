#pragma once

#include <functional>
#include <string_view>

// The advertising networks, as each platform offers them. No event arrives inside the call that causes it,
// and the game gets a suspend as an advertisement appears and a resume as it goes.
namespace quillori::services {

enum class AdType { Interstitial, RewardedVideo };

struct CachingAdEvent {
  /// An advertisement that has been fetched is `Cached`, and one that shows gets `WillDisplay` and
  /// `DidDisplay` in turn. A video that was watched to its end gets `Reward` before `Closed`.
  enum class Response { Cached, WillDisplay, DidDisplay, Reward, Clicked, Closed, Failed };

  AdType type;
  Response response;
};

/// What became of an interstitial of the online matches' network on iOS.
enum class InterstitialAdResponse {
  DidLoadAd,
  DidFailToLoadAdWithError,
  WasDisplayedIn,
  WasClickedIn,
  WasHiddenIn
};

/// The two networks of iOS, behind the application's native layer. Each fetches an advertisement when it is
/// asked for one, and ends by reporting it closed or failed.
class NativeAds {
 public:
  struct Listeners {
    std::function<void(const CachingAdEvent&)> cachingAds;
    std::function<void(InterstitialAdResponse)> interstitialAds;
  };

  virtual ~NativeAds() = default;

  /// An interstitial.
  virtual void showOnlineInterstitial() = 0;
  virtual void showCached(AdType type) = 0;
};

struct AdPluginEvent {
  /// A video gets `PlaybackBegan` as it shows, and when it was watched to its end `ValidationSucceeded`
  /// before `Hidden`.
  enum class Phase {
    Init,
    Loaded,
    Displayed,
    PlaybackBegan,
    PlaybackEnded,
    ValidationSucceeded,
    Hidden,
    Failed
  };

  Phase phase;
  /// Means nothing for `Init`.
  AdType type = AdType::Interstitial;
};

/// The one network of Android, which shows only what it has loaded beforehand.
class AdPlugin {
 public:
  using Listener = std::function<void(const AdPluginEvent&)>;

  virtual ~AdPlugin() = default;

  /// Comes before every other call, and ends in `Init`.
  virtual void init(std::string_view sdkKey, Listener listener) = 0;
  virtual bool isLoaded(AdType type) const = 0;
  /// Ends in `Loaded` or `Failed`.
  virtual void load(AdType type) = 0;
  /// Ends in `Hidden` or `Failed`.
  virtual void show(AdType type) = 0;
};

}  // namespace quillori::services
