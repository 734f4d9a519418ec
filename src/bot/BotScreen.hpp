#pragma once

#include "match/TableScreen.hpp"

namespace quillori::match {

/// The match against the computer, as a screen of the App.
class BotScreen : public ScoredScreen<BotGameplay> {
 public:
  using ScoredScreen::ScoredScreen;

  /// Deals a new match against `App::opponent`.
  void show(int backGround) override;
  void manualRefresh() override;
};

}  // namespace quillori::match
