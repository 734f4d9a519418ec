#pragma once

#include "app/screens/Progress.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// Three tabs: the two leaderboards, read a page at a time, and the achievements that the back-end holds as
/// unlocked. A player's row opens their statistics.
class Achievements : public AchievementsScreen {
 public:
  explicit Achievements(App& app);

  void show() override;
  void hide() override;
  void backKey() override;
  void recover(FromTag from) override;

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
