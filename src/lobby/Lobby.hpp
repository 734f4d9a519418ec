#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/screens/Lobby.hpp"
#include "engine/Showing.hpp"
#include "lobby/LobbyLoad.hpp"
#include "lobby/RoomLists.hpp"

namespace quillori {

class LobbyView;

/// The lobby. It keeps the lists from one showing to the next, and decides what follows a load or a push.
class Lobby final : public LobbyScreen {
 public:
  explicit Lobby(App& app);

  void show() override;
  void hide() override { view_.close(); }
  void arrive() override;
  void loadLobby() override {
    toOpen_.reset();
    load_.loadLobby();
  }
  void loadLobbyThenOpen(std::string roomId, std::function<void()> open) override;
  void whenShown(std::function<void()> listener) override { onShown_ = std::move(listener); }
  void getUpToDateRooms() override;
  void takePush(const services::PushData& push) override;
  void refreshWhenShown() override;
  void goToShop() override;
  void followHoldings() override;
  void stopRefreshSpinner() override;
  void backKey() override;
  void resume() override;
  void recover(FromTag from) override;
  void onSignOut() override {
    lists_ = {};
    isStale_ = false;
    toOpen_.reset();
  }

 private:
  /// Follows arrive() once the services have answered about advertising.
  void afterAds();
  void afterFullLoad();
  void openWithinLimit();
  void afterRefresh();
  void updateAllTurnData();
  /// The lobby has shown, or has been brought up to date on show.
  void tellShown();
  void connectToRelay();

  /// The match that the full load on its way leads into.
  struct MatchToOpen {
    std::string roomId;
    std::function<void()> open;
  };
  std::optional<MatchToOpen> toOpen_;
  RoomLists lists_;
  /// The rooms pushed since the last refresh was asked for, which its reply may be too old to hold.
  std::vector<services::PushData> pushed_;
  /// News has come that the lists may not hold, since the last request for them left.
  bool isStale_ = false;
  /// The player is returning to the lobby after a minute or more away.
  bool wasAwayAMinute_ = false;
  std::function<void()> onShown_;
  LobbyLoad load_;
  engine::Showing<LobbyView> view_;
};

}  // namespace quillori
