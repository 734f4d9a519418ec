#pragma once

#include <array>
#include <functional>

#include "app/screens/Economy.hpp"
#include "data/Records.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// One running effect: sprites of one sheet that drift apart, shrink and fade.
class Particles {
 public:
  /// Whole numbers to draw from, both ends included.
  struct Range {
    int low;
    int high;
  };

  Particles(App& app, const data::SheetRecord& sheet);

  /// Ends the effect that is running, without its completion.
  void begin(const engine::Group& parent, std::function<void()> onComplete);
  /// A sprite that runs through the sheet once in `loopMs`, for as long as the effect lasts.
  engine::Sprite addSprite(engine::Point at, Range loopMs);
  void emit(engine::Point from, engine::Point to, Range loopMs, Range lifeMs,
            std::function<void()> onFaded = {});
  /// The effect ends, with its completion, when the last of these has faded.
  void burst(engine::Point from, Range count, Range loopMs, Range lifeMs);
  void forceStop(bool complete);

  engine::Scope& scope() { return scope_; }
  int draw(Range range);

 private:
  App& app_;
  data::SheetRecord sheet_;
  engine::Scope scope_;
  engine::Group group_;
  std::function<void()> onComplete_;
  int fading_ = 0;
};

/// The reward's way to the coin counter: a spinning coin with a trail of smaller ones, which ends in a burst.
class CoinFlightEffect : public CoinFlight {
 public:
  explicit CoinFlightEffect(App& app);

  void start(const std::array<engine::Point, 4>& curve, std::function<void()> onComplete,
             const engine::Group& group) override;
  void forceStop(bool complete) override { particles_.forceStop(complete); }

 private:
  void flyTo(int pathPoint);

  Particles particles_;
  std::array<engine::Point, 4> curve_;
  engine::Sprite coin_;
};

/// The cloud of sparks in which a submitted pile vanishes.
class CoinBurstEffect : public CoinBurst {
 public:
  explicit CoinBurstEffect(App& app);

  void start(engine::Point from, std::function<void()> onComplete, const engine::Group& group) override;
  void forceStop(bool complete) override { particles_.forceStop(complete); }

 private:
  Particles particles_;
};

}  // namespace quillori
