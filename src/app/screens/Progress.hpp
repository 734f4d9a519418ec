#pragma once

#include <string_view>

#include "app/screens/Screen.hpp"
#include "services/Call.hpp"

namespace quillori {

/// Unlocks achievements from the player record's counters, and tells the back-end.
class AchievementChecks : public Module {
 public:
  using Module::Module;

  /// Checks one of data::achievements, or the tiers that begin there, and saves the player record.
  virtual void checkAchievement(int number) = 0;
  /// Counts a match in which every power has been used.
  virtual void countPowerUses(const rules::PowerUses& powerUses) = 0;
  /// Counts an invited friend, once.
  virtual void countInvitedFriend(std::string_view friendId) = 0;
  /// Brings back what the back-end kept of the account's counters (the upload's record, which a sign-out
  /// stores before the device forgets it), where it is ahead of the device's, and saves the player record. A
  /// record that is absent or malformed changes nothing.
  virtual void takeKeptCounters(const base::Field& kept) = 0;
};

/// The leaderboards and the list of achievements.
class AchievementsScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;

  void recover(FromTag from) override;
};

/// The player's own figures.
class StatisticsScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;

  void recover(FromTag from) override;
};

}  // namespace quillori
