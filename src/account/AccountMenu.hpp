#pragma once

#include "app/screens/Account.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The logo before a turning sun, the mascot's entrance, and then a box with the ways into the game.
class AccountMenu : public AccountMenuScreen {
 public:
  explicit AccountMenu(App& app);

  void show() override;
  void hide() override;
  void backKey() override;
  void resume() override;
  void recover(FromTag from) override;

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
