#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/screens/Economy.hpp"
#include "economy/Promotion.hpp"

namespace quillori {

/// Finds out on the way to the lobby whether a promotion is on, fetches its picture, and shows it with a
/// countdown when the lobby has shown. Whatever is wrong with the record or the picture, the way goes on.
class HouseAdOffer : public HouseAd {
 public:
  explicit HouseAdOffer(App& app);

  void onStart() override;
  void onSignOut() override { dropDueAd(); }

  void fetchDueAd(int number, std::function<void()> next) override;
  void dropDueAd() override { due_.reset(); }
  bool isAdShown() const override { return bool(overlay_); }
  void closeAtOnce() override { scope_.close(); }

 private:
  /// Lays the ad over the lobby if one is due, and forgets that it was.
  void showDueAd();
  std::filesystem::path pictureOf(const Promotion& ad) const;
  /// By the back-end's clock.
  std::time_t now() const;

  /// An ad that sells what the account holds is not shown; the lobby has just brought the holdings.
  bool isHeld(const Promotion& ad) const;
  void addControls(const engine::Group& panel, const Promotion& ad);
  void follow(const Promotion& ad);
  void hide();
  void showTextField(bool shown) const;

  /// Found inside its window, and not shown yet.
  std::optional<Promotion> due_;
  engine::Scope scope_;
  engine::Scope appPage_;
  engine::Group overlay_;
};

}  // namespace quillori
