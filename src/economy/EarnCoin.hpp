#pragma once

#include "app/screens/Economy.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// Four rows that start the ways to free coins. Those who carry them out also pay for them.
class EarnCoin : public EarnCoinScreen {
 public:
  explicit EarnCoin(App& app);

  void show() override { open(false); }
  void showInPlaceOfMatch() override { open(true); }
  void hide() override { view_.close(); }
  void backKey() override;
  void initVideoRewards() override;

 private:
  class View;

  void open(bool isLobbyStale);
  void leave(bool isLobbyStale);

  engine::Showing<View> view_;
};

}  // namespace quillori
