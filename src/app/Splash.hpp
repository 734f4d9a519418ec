#pragma once

#include "app/Module.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// The start: the maker's logo, the game's title, the version check and the stored login.
class Splash : public Module {
 public:
  explicit Splash(App& app);

  void showLogo();
  /// From the first logo until the stored login, or the account menu, takes over.
  bool isStarting() const { return isStarting_; }

  void onSignOut() override { isStarting_ = false; }

 private:
  void checkVersionAndLogIn();

  engine::Scope scope_;
  bool isStarting_ = false;
};

}  // namespace quillori
