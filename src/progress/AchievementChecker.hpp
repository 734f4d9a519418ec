#pragma once

#include "app/screens/Progress.hpp"

namespace quillori {

/// Unlocks achievements in the player record and mirrors them to the back-end: first the counters, and once
/// those are stored, every unlocked achievement as a statistic. It shows nothing, not even a failure: the
/// counters are owed in the journal until the back-end has them, and a newer upload replaces an older one.
class AchievementChecker : public AchievementChecks {
 public:
  using AchievementChecks::AchievementChecks;

  void checkAchievement(int number) override;
  void countPowerUses(const rules::PowerUses& powerUses) override;
  void countInvitedFriend(std::string_view friendId) override;
  void takeKeptCounters(const base::Field& kept) override;
  /// What the account still has to store goes with it: the counters are owed under its ticket.
  void onSignOut() override;

 private:
  services::Params counters() const;
  void uploadCounters();
  void sendUnlockedAchievements();
};

}  // namespace quillori
