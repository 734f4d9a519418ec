#pragma once

#include "app/screens/NewGame.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// Three ways to find an opponent and the tutorial, above the list of favourite friends.
class CreateGame : public CreateGameScreen {
 public:
  explicit CreateGame(App& app);

  void show() override;
  void hide() override;
  void backKey() override;

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
