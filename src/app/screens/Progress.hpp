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
  /// Counts the friends whom the back-end has paid the account for inviting, from whichever device, and
  /// saves the player record. A list that is absent or malformed changes nothing.
  virtual void takePaidInvitations(const base::Field& friendIds) = 0;
  /// Owes the back-end the counters as they stand, unless it holds them already: progress short of a tier is
  /// the account's too, on every device and after a reinstall.
  virtual void sendCounters() = 0;
};

/// The leaderboards and the list of achievements.
class AchievementsScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
};

/// The player's own figures.
class StatisticsScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
};

}  // namespace quillori
