#pragma once

#include <string>

#include "engine/Scope.hpp"
#include "progress/StatisticsFigures.hpp"

namespace quillori {

class App;

/// The pop-up with the statistics of a player on a leaderboard. Only its own button closes it.
class StatisticsPopUp {
 public:
  /// It is built hidden, in front of all that `screen` holds.
  StatisticsPopUp(engine::Scope& scope, App& app, const engine::Group& screen);

  /// Asks once, and opens the pop-up or says that it failed.
  void requestOpponentStatistic(const std::string& playerId);
  bool isMoving() const { return isMoving_; }

 private:
  engine::Group createPanel();
  void showOpponentStatistic(const PlayerStatistics& statistics);
  void hideOpponentStatistic();

  engine::Scope& scope_;
  App& app_;
  engine::Object shade_;
  engine::Group popUp_;
  StatisticsFigures figures_;
  engine::Text name_;
  bool isMoving_ = false;
};

}  // namespace quillori
