#pragma once

#include <memory>
#include <vector>

#include "app/screens/Economy.hpp"
#include "services/AdNetworks.hpp"

namespace quillori {

/// The only one that talks to the advertising networks, and has the back-end pay for a video. On iOS the
/// interstitial network serves the online matches and the caching network everything else. On Android one
/// plugin serves all, and keeps one advertisement of each type ready; when there is none, a request only
/// starts to load one.
class Adslib : public Advertising {
 public:
  using Advertising::Advertising;

  void onStart() override;

  void showInterstitial(bool isOpponentAPerson, std::function<void()> onClosed) override;
  void showVideoReward() override;

 private:
  void onCachingAdEvent(const services::CachingAdEvent& event);
  void onAdvertisingEvent(services::InterstitialAdResponse response);

  /// False when nothing will be shown.
  bool showIfLoaded(services::AdType type);
  void onAdPluginEvent(const services::AdPluginEvent& event);

  void afterInterstitial();
  void grantVideoReward();

  // A device has one of the two, and the simulator neither.
  std::unique_ptr<services::NativeAds> nativeAds_;
  std::unique_ptr<services::AdPlugin> adPlugin_;
  /// Those who wait for an interstitial to end.
  std::vector<std::function<void()>> waiting_;
};

}  // namespace quillori
