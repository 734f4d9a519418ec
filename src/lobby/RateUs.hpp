#pragma once

#include <functional>

#include "engine/Scope.hpp"

namespace quillori {

class App;
struct PlayerRecord;

/// Whether to ask for a rating: once at every fifth match played, until the player has given one.
bool isRateUsDue(const PlayerRecord& player);

/// The pop-up that asks for a rating. It stays up when the player says yes; "not now" closes its showing.
class RateUs {
 public:
  RateUs(engine::Scope& scope, App& app, const engine::Group& parent, std::function<void()> onClosed);

 private:
  void popUp();
  void dismiss();

  engine::Scope& scope_;
  std::function<void()> onClosed_;
  engine::Group panel_;
  bool isDismissed_ = false;
};

}  // namespace quillori
