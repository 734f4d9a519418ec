#pragma once

#include "app/screens/NewGame.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The tiles of the backgrounds. After a choice it fetches what the versus screen needs, behind the loading
/// overlay, and is still the current screen meanwhile.
class BackgroundSelect : public BackgroundSelectScreen {
 public:
  explicit BackgroundSelect(App& app);

  void show() override;
  void hide() override;
  void backKey() override;
  void recover(FromTag from) override;
  void updateThemeLocks() override;

 private:
  void chooseBackground(int background);
  void fetchOpponent();
  void fetchPicture();

  class View;
  engine::Showing<View> view_;
  /// The requests between the choice and the versus screen.
  engine::Scope preparation_;
};

}  // namespace quillori
