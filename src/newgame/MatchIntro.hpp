#pragma once

#include "app/screens/NewGame.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The two players slide in around a spinning badge, and the match opens behind them.
class MatchIntro : public MatchIntroScreen {
 public:
  explicit MatchIntro(App& app);

  void show() override;
  void hide() override;
  bool isShown() const override { return bool(view_); }

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
