#pragma once

#include <functional>

namespace quillori::services {

enum class AdType { Interstitial, RewardedVideo };

struct AdEvent {
  /// A video that was watched to its end is `Rewarded` before it is `Closed`.
  enum class Phase { Loaded, Displayed, Rewarded, Closed, Failed };

  AdType type;
  Phase phase;
};

using AdListener = std::function<void(const AdEvent&)>;

/// An advertising network, which reports to the listener that it was started with. On Android an
/// advertisement must be loaded before it can be shown; on iOS show() fetches it by itself.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual bool isLoaded(AdType type) const = 0;
  /// Ends in `Loaded` or `Failed`.
  virtual void load(AdType type) = 0;
  /// Ends in `Closed` or `Failed`. The game gets a suspend as it appears and a resume as it goes.
  virtual void show(AdType type) = 0;
};

}  // namespace quillori::services
