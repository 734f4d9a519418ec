#pragma once

#include "app/Module.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// The start: the maker's logo, the game's title, the version check and the stored login.
class SceneMain : public Module {
 public:
  explicit SceneMain(App& app);

  void showLogo();
  /// From the first logo until the stored login, or the account menu, takes over.
  bool isStarting() const { return isStarting_; }

  void onSignOut() override { isStarting_ = false; }

 private:
  void continueMainScene();

  engine::Scope splash_;
  bool isStarting_ = false;
};

}  // namespace quillori
