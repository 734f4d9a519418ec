#pragma once

#include "app/screens/Settings.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// The makers' credits, as a scrolling list in a frame.
class Credits : public CreditsScreen {
 public:
  explicit Credits(App& app);

  void show() override;
  void hide() override;
  void backKey() override;

 private:
  engine::Scope scope_;
};

}  // namespace quillori
