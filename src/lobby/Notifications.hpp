#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/Lobby.hpp"
#include "engine/Showing.hpp"
#include "lobby/Banner.hpp"
#include "services/Push.hpp"

namespace quillori {

/// Registers the device for push notifications. One that arrives in front gets the banner and goes to the
/// lobby; one that arrives while the game is away is kept for the resume, which it leads to its screen,
/// unless a match or lesson lies on the table: nobody tapped it to leave that, so it is told when the game is
/// back.
class Notifications final : public PushNotifications {
 public:
  explicit Notifications(App& app);

  void registerForPush() override;
  services::Call registration() const override;
  bool tellRegistration(Site site, std::function<void()> onAnswered = {}) override;
  void onSignOut() override;
  void onResume() override;

 private:
  void explainFirst();
  void registerDevice();
  void idsAvailable(const std::string& pushId, const std::string& token);
  void sendRegistration();
  void onPushReceived(const std::string& message, const services::PushData& data, bool isActive);
  void tell(const std::string& message, const services::PushData& data);
  /// Brings what shows the match up to date, without a word: the player's own doing on another device.
  void followSilentNews(const services::PushData& data);
  /// Fetches afresh whatever shows a match, since news of it may have been lost on the way.
  void followMissedNews();
  bool isMatchOnTable() const;

  std::string pushId_;
  std::string deviceToken_;
  std::vector<std::pair<std::string, services::PushData>> heldNews_;
  engine::Scope explanation_;
  engine::Showing<Banner> banner_;
  std::unique_ptr<services::Push> service_;
};

}  // namespace quillori
