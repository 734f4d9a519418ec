#pragma once

#include "app/screens/NewGame.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// A row for each of the computer's levels, with its portrait and what a win pays.
class SinglePlayer : public SinglePlayerScreen {
 public:
  explicit SinglePlayer(App& app);

  void show() override;
  void hide() override;
  void backKey() override;

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
