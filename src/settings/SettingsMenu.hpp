#pragma once

#include "app/screens/Settings.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The switches for sound, music and notifications, and the ways to the language, the credits, support, the
/// account's link and the sign-out.
class SettingsMenu : public SettingsMenuScreen {
 public:
  explicit SettingsMenu(App& app);

  void show() override;
  void hide() override;
  void backKey() override;
  void recover(FromTag from) override;
  void refreshSwitches() override;

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
