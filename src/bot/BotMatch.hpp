#pragma once

#include "match/TableScreen.hpp"

namespace quillori::match {

/// The match against the computer, as a screen of the App.
class BotMatch : public ScoredScreen<BotMatchScreen> {
 public:
  using ScoredScreen::ScoredScreen;

  /// Deals a new match against `App::opponent`.
  void show(int background) override;
  void manualRefresh() override;
  void recover(FromTag from) override;
};

}  // namespace quillori::match
