#pragma once

#include <set>

#include "economy/standin/AdStage.hpp"

// Both stand-ins show the same advertisements, and differ in how they are asked and how they report.
namespace quillori {

/// Stands in for the networks of iOS.
class StandInNativeAds final : public services::NativeAds {
 public:
  StandInNativeAds(App& app, Listeners listeners) : stage_(app), listeners_(std::move(listeners)) {}

  void showOnlineInterstitial() override;
  void showCached(services::AdType type) override;

 private:
  /// Reports a refusal to the listener, and a fetched advertisement to `onFetched` before it shows.
  void fetchAndPlay(services::AdType type, const std::function<void()>& onFetched,
                    AdStage::Listener listener);

  AdStage stage_;
  const Listeners listeners_;
};

/// Stands in for the network of Android. Any key will do for it.
class StandInAdPlugin final : public services::AdPlugin {
 public:
  explicit StandInAdPlugin(App& app);

  void init(std::string_view sdkKey, Listener listener) override;
  bool isLoaded(services::AdType type) const override { return loaded_.contains(type); }
  void load(services::AdType type) override;
  void show(services::AdType type) override;

 private:
  void reportLater(services::AdPluginEvent event);

  engine::Scope scope_;
  AdStage stage_;
  Listener listener_;
  std::set<services::AdType> loaded_;
};

}  // namespace quillori
