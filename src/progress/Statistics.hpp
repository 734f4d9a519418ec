#pragma once

#include "app/screens/Progress.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The player's name, first day and records, fetched anew at each showing, and the way to the settings.
class Statistics : public StatisticsScreen {
 public:
  explicit Statistics(App& app);

  void show() override;
  void hide() override;
  void backKey() override;
  void recover(FromTag from) override;

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
