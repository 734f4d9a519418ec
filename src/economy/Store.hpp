#pragma once

#include <optional>

#include "economy/CatalogueItem.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The store's comings and goings. It opens over the match that it was called from, if any, and returns to
/// it.
class Store : public StoreScreen {
 public:
  explicit Store(App& app);

  void show(StoreChoice at) override;
  void hide() override;
  void backKey() override;
  void createStoreView() override;
  void updateDisplayAfterPurchase() override;
  void recover(FromTag from) override;

 private:
  struct View;

  void goToEarnCoin();
  void leaveMatchForEarnCoin();
  /// Returns to the match underneath, or else to the lobby.
  void leave();

  engine::Scope scope_;
  /// The part to scroll to, until the shelves have been made.
  StoreChoice choice_ = StoreChoice::None;
  /// This visit's catalogue, from its arrival until the shelves are made of it.
  std::optional<CatalogueItems> storeData_;
  /// Tells a reply to this showing from one that comes after the store was left.
  int showings_ = 0;
  engine::Showing<View> view_;
};

}  // namespace quillori
