#pragma once

#include <memory>
#include <vector>

#include "app/screens/Economy.hpp"
#include "services/AdNetwork.hpp"

namespace quillori {

/// The only one that talks to the advertising network, and has the back-end pay for a video.
class NetworkAdvertising : public Advertising {
 public:
  /// What sets the platforms apart; the advertisements they show are the same.
  struct Serving {
    /// Android keeps one advertisement of each type loaded, and loads another as one goes: a request while
    /// none is ready only starts a load, and shows nothing. iOS loads one at each request, and shows it.
    bool keepsOneLoaded = false;
    /// iOS pauses the music for a video.
    bool pausesMusicForVideo = false;
    /// iOS tells a player on the earn-coins screen that a video failed; Android says nothing.
    bool saysWhenAVideoFails = false;
  };

  using Advertising::Advertising;

  void onStart() override;

  void showInterstitial(std::function<void()> onClosed) override;
  void showVideoReward() override;

 private:
  /// False when nothing will be shown.
  bool present(services::AdType type);
  void show(services::AdType type);
  void keepLoaded(services::AdType type);
  void end(services::AdType type, bool hasFailed);

  void afterInterstitial();
  void grantVideoReward();

  Serving serving_;
  /// None in the simulator.
  std::unique_ptr<services::AdNetwork> network_;
  /// Those who wait for an interstitial to end.
  std::vector<std::function<void()>> waiting_;
};

}  // namespace quillori
