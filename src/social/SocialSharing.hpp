#pragma once

#include <memory>

#include "app/screens/Social.hpp"
#include "services/ShareSheets.hpp"
#include "services/SocialPlugin.hpp"

namespace quillori {

/// Opens the device's sheets and the game's pages, and asks for the reward that each deed earns.
class SocialSharing : public Sharing {
 public:
  SocialSharing(App& app, services::SocialPlugin& plugin, std::unique_ptr<services::ShareSheets> sheets);

  void inviteFriends() override;
  void followGameOnMicroblog() override;
  void shareGameOnSocialNetwork() override;
  void shareGameOnMicroblog() override;
  void rateGame() override;
  void showRatingDialog() override;
  void showMail(std::string_view to, std::string_view subject) override;

  void shareScoreOnSocialNetwork(const std::string& roomId, std::function<void()> onRewarded) override;
  void shareScoreOnMicroblog(const std::string& roomId, std::function<void()> onRewarded) override;
  void shareScoreByMail(const std::string& roomId, std::function<void()> onRewarded) override;

 private:
  void sharePlayerScore(const std::string& roomId, std::function<void()> onRewarded);
  void openMicroblogPage();
  void rewardRecommendation();

  /// An alert with the buttons No and Yes, in that order.
  void ask(const std::string& title, const std::string& message, std::function<void()> onYes);
  void notify(const std::string& message);
  std::filesystem::path scorePicture() const;

  services::SocialPlugin& plugin_;
  std::unique_ptr<services::ShareSheets> sheets_;
};

}  // namespace quillori
