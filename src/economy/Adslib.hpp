#pragma once

#include <memory>
#include <vector>

#include "app/screens/Economy.hpp"
#include "services/AdNetwork.hpp"

namespace quillori {

/// The only one that talks to the advertising network, and has the back-end pay for a video. On Android it
/// keeps one advertisement of each type ready; when there is none, a request only starts to load one.
class Adslib : public Advertising {
 public:
  explicit Adslib(App& app);

  void onStart() override;

  void showInterstitial(std::function<void()> onClosed) override;
  void showCBVideoReward() override;

 private:
  /// False when nothing will be shown.
  bool show(services::AdType type);
  void onEvent(const services::AdEvent& event);
  void afterInterstitial();
  void afterVideo(bool hasFailed);
  void grantVideoReward();

  std::unique_ptr<services::AdNetwork> network_;
  /// Those who wait for an interstitial to end.
  std::vector<std::function<void()>> waiting_;
};

}  // namespace quillori
