#pragma once

#include <functional>

#include "engine/Scope.hpp"
#include "services/AdNetworks.hpp"

namespace quillori {

class App;

/// The advertisements that stand in for those of every network: a picture and a short animation, which fill
/// the window.
class AdStage {
 public:
  /// A showing is `Refused`, or else `Appeared` and `Gone`, with `Watched` between them when a video has run
  /// out.
  enum class Step { Refused, Appeared, Watched, Gone };
  /// Never called inside play().
  using Listener = std::function<void(Step)>;

  explicit AdStage(App& app);

  /// Asks the server whether there is an advertisement to be had.
  void fetch(std::function<void(bool fetched)> listener);
  /// Refuses while another one is on show.
  void play(services::AdType type, const Listener& listener);

 private:
  void addInterstitial(const engine::Group& page);
  void addVideo(const engine::Group& page, std::function<void()> onEnd);
  void close(const Listener& listener);
  void report(const Listener& listener, Step step);

  App& app_;
  engine::Scope scope_;
  engine::Scope shown_;
  engine::Group cover_;
};

}  // namespace quillori
