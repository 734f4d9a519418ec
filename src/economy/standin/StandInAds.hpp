#pragma once

#include <set>

#include "engine/Scope.hpp"
#include "services/AdNetwork.hpp"

namespace quillori {

class App;

/// Stands in for the advertising networks, with a picture and a short animation that fill the window.
class StandInAds final : public services::AdNetwork {
 public:
  StandInAds(App& app, services::AdListener listener);

  bool isLoaded(services::AdType type) const override { return loaded_.contains(type); }
  void load(services::AdType type) override;
  void show(services::AdType type) override;

 private:
  using Phase = services::AdEvent::Phase;

  void fetch(services::AdType type, std::function<void()> onFetched);
  void display(services::AdType type);
  void addInterstitial(const engine::Group& page);
  void addVideo(const engine::Group& page);
  void close(services::AdType type, bool isRewarded);
  void report(services::AdType type, Phase phase);

  App& app_;
  services::AdListener listener_;
  std::set<services::AdType> loaded_;
  engine::Scope scope_;
  engine::Scope shown_;
  engine::Group cover_;
};

}  // namespace quillori
