#pragma once

#include <functional>

// The advertising networks, as the game reaches them on either platform. No outcome arrives inside the call
// that causes it, and the game gets a suspend as an advertisement appears and a resume as it goes.
namespace quillori::services {

enum class AdType { Interstitial, RewardedVideo };

/// A network that serves interstitials and rewarded videos. It shows only what it has loaded beforehand, one
/// advertisement of each type at most.
class AdNetwork {
 public:
  /// A showing is `Refused`, or else `Appeared` and `Gone`, with `Watched` between them when a video has run
  /// out.
  enum class Step { Refused, Appeared, Watched, Gone };
  using Listener = std::function<void(Step)>;

  virtual ~AdNetwork() = default;

  virtual void load(AdType type, std::function<void(bool loaded)> onLoaded) = 0;
  virtual bool isLoaded(AdType type) const = 0;
  /// Uses up what was loaded; refuses when nothing was, or while another advertisement is on show.
  virtual void show(AdType type, Listener listener) = 0;
};

}  // namespace quillori::services
