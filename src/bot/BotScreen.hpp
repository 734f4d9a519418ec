#pragma once

#include "match/TableScreen.hpp"

namespace quillori::match {

/// The match against the computer, as a screen of the App.
class BotScreen : public ScoredScreen<BotGameplay> {
 public:
  using ScoredScreen::ScoredScreen;

  /// Deals a new match against `App::opponent`.
  void show(int backGround) override;
  /// Plays on from a position, against the computer that sits in the room.
  void playOn(const rules::Room& room);
  void manualRefresh() override;
};

}  // namespace quillori::match
