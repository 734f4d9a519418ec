#pragma once

#include "app/screens/Progress.hpp"

namespace quillori {

/// Unlocks achievements in the player record and mirrors them to the back-end: first the counters, and once
/// those are stored, every unlocked achievement as a statistic. It shows nothing, not even a failure, since
/// the next upload carries everything again.
class AchievementChecker : public AchievementChecks {
 public:
  using AchievementChecks::AchievementChecks;

  void checkAchievement(int number) override;
  void countPowerUses(const rules::PowerUses& powerUses) override;
  void countInvitedFriend(std::string_view friendId) override;
  services::Call counterUpload() const override;
  void takeKeptCounters(const base::Field& kept) override;

 private:
  void uploadCounters();
  void sendUnlockedAchievements();
};

}  // namespace quillori
