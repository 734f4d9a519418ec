#pragma once

#include <set>

#include "engine/Scope.hpp"
#include "services/AdNetwork.hpp"

namespace quillori {

class App;

/// Stands in for the networks of both platforms: its advertisements are a picture and a short animation,
/// which fill the window. Loading one asks the server whether there is an advertisement to be had.
class AdStage final : public services::AdNetwork {
 public:
  explicit AdStage(App& app);

  void load(services::AdType type, std::function<void(bool loaded)> onLoaded) override;
  bool isLoaded(services::AdType type) const override { return loaded_.contains(type); }
  void show(services::AdType type, Listener listener) override;

 private:
  void addInterstitial(const engine::Group& page);
  void addVideo(const engine::Group& page, std::function<void()> onEnd);
  void close(const Listener& listener);
  void report(const Listener& listener, Step step);

  App& app_;
  engine::Scope scope_;
  engine::Scope shown_;
  engine::Group cover_;
  std::set<services::AdType> loaded_;
};

}  // namespace quillori
