#pragma once

#include "app/screens/Settings.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The flags of the application's languages. A choice takes effect when the picker closes, and its way back
/// leads to the lobby.
class AppLanguage : public AppLanguageScreen {
 public:
  explicit AppLanguage(App& app);

  void show() override;
  void hide() override;
  void backKey() override;

 private:
  class View;
  engine::Showing<View> view_;
};

}  // namespace quillori
