/*
 * Draws two endless celebrations from repeating timers, confetti that falls and rockets that burst
 * into sparks. Each timer holds a small Sky by value, with the scope, the app and the group to
 * draw in, and hands it to the functions that make the pieces. A piece removes itself when its
 * motion ends, so the group does not fill up while the timers run. The scope owns the group, the
 * timers and the motions, so closing it ends the whole show.
 */
#include "match/ending/Celebrations.hpp"

#include "app/App.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Ending.hpp"
#include "data/layout/Fireworks.hpp"

namespace quillori::match {

namespace ENDING = data::ENDING;

namespace {

constexpr auto kSpawnEvery = 1000ms;
constexpr int kPiecesPerSpawn = 20;
constexpr auto kSecondRingDelay = 150ms;

/// What the pieces of one celebration share.
struct Sky {
  // A reference that copies of Sky carry into callbacks, so the scope and the app must outlive
  // them.
  engine::Scope& scope;
  App& app;
  engine::Group group;

  // Both bounds are cut to whole numbers and so is the result. Callers scale it for finer steps:
  // 0.1 times a draw from 2 to 10 gives sizes of 0.2, 0.3 and so on.
  int draw(float low, float high) const {
    return app.random.between(static_cast<int>(low), static_cast<int>(high));
  }
  float drawFloat(float low, float high) const { return static_cast<float>(draw(low, high)); }
  engine::Color anyColor() const {
    return {drawFloat(0, 255) / 255, drawFloat(0, 255) / 255, drawFloat(0, 255) / 255};
  }

  void moveAndRemove(const engine::Object& piece, engine::Transition motion) const {
    // Replaces any onComplete that the caller has set. A motion that needs its own ending, like
    // the rocket's, goes to the scope directly.
    motion.onComplete = [piece] { piece.remove(); };
    scope.transition(piece, std::move(motion));
  }
};

void dropPiece(const Sky& sky) {
  const data::Metrics& m = sky.app.metrics;
  // Pieces start between 200 and 1500 units above the top edge, so the twenty made at once come
  // into view spread out.
  const engine::Sprite piece = widgets::createSprite(sky.group, ENDING::CONFETTISHEET,
                                                     {.x = sky.drawFloat(0, m.W),
                                                      .y = -10 * sky.drawFloat(20, 150),
                                                      .scale = 0.1F * sky.drawFloat(2, 10),
                                                      .rotation = sky.drawFloat(-360, 360)});
  // One draw sets both the flutter and the fall, so a slow piece also turns slowly: 2 gives 200 ms
  // and a fall of 5 s, 3 gives 300 ms and 7.5 s.
  const int slowness = sky.draw(2, 4);
  piece.setColor(sky.anyColor());
  piece.play({.first = ENDING::CONFETTISHEET.FIRSTFRAME,
              .count = ENDING::CONFETTISHEET.FRAMECOUNT,
              .time = slowness * 100ms,
              .bounce = true});
  // Ends at least 200 units below the screen, so a piece is out of sight before it is removed.
  sky.moveAndRemove(piece, {.y = m.H + 50 * sky.drawFloat(4, 14), .time = slowness * 2500ms});
}

void burst(const Sky& sky, engine::Point at, engine::Color color) {
  // Drawn once for the burst, so all its circles grow to the same size, while start size and pace
  // differ from one to the next.
  const float circleGrowth = 0.1F * sky.drawFloat(9, 12);
  for (const engine::Duration delay : {0ms, kSecondRingDelay}) {
    for (const ENDING::SparkDirection& way : ENDING::SPARKDIRECTION) {
      const engine::Placement start{
          .x = at.x, .y = at.y, .scale = 0.1F * sky.drawFloat(2, 7), .rotation = way.rotation};
      // A higher pace means a shorter life: 2 gives a spark 1000 ms and a circle 480 ms, 5 gives
      // them 700 ms and 450 ms.
      const int pace = sky.draw(2, 6);

      const engine::Image spark = widgets::createImage(sky.group, ENDING::FIREWORKS, start);
      spark.setColor(color);
      sky.moveAndRemove(spark, {.x = at.x + 30 * way.x,
                                .y = at.y + 30 * way.y,
                                .alpha = 0,
                                .time = 1200ms - pace * 100ms,
                                .delay = delay});

      // Circles travel a third as far as the sparks, 10 units against 30 for each unit of
      // direction, and take random colours instead of the rocket's.
      const engine::Image circle = widgets::createImage(sky.group, ENDING::CIRCLE, start);
      circle.setColor(sky.anyColor());
      sky.moveAndRemove(circle, {.x = at.x + 10 * way.x,
                                 .y = at.y + 10 * way.y,
                                 .scale = circleGrowth,
                                 .alpha = 0,
                                 .time = 500ms - pace * 10ms,
                                 .delay = delay});
    }
  }
}

void launchRocket(const Sky& sky) {
  constexpr float kMargin = 20;
  const data::Metrics& m = sky.app.metrics;
  const ENDING::RocketColour colour = sky.app.random.pick(ENDING::COLOUR);
  const engine::Color color{colour.R / 255.F, colour.G / 255.F, colour.B / 255.F};
  const engine::Image rocket = widgets::createImage(sky.group, ENDING::FIREWORKS,
                                                    {.x = sky.drawFloat(kMargin, m.W - kMargin), .y = m.H});
  rocket.setColor(color);
  // Captures by value, since launchRocket() has long returned when the rocket arrives. The burst
  // reads the rocket's position, so the removal comes last.
  const auto explode = [sky, rocket, color] {
    sky.app.soundEffects->play(SoundEffects::kFireworks);
    burst(sky, {rocket.x(), rocket.y() - rocket.height() / 2}, color);
    rocket.remove();
  };
  // The rocket stops between 20 and 75 percent of the way down: on a screen 480 high, at a y from
  // 96 to 360.
  sky.scope.transition(
      rocket,
      {.y = sky.drawFloat(0.2F * m.H, 0.75F * m.H), .xScale = 0.8F, .time = 700ms, .onComplete = explode});
}

}  // namespace

engine::Group showConfetti(engine::Scope& scope, App& app, const engine::Group& parent) {
  // Puts the group's origin at the content area's, wherever the parent stands, so pieces can be
  // placed in screen sizes.
  const engine::Point origin = parent.toLocal({});
  const Sky sky{scope, app, scope.group(parent, {.x = origin.x, .y = origin.y, .id = "confettiGroup"})};
  scope.every(kSpawnEvery, [sky] {
    for (int i = 0; i < kPiecesPerSpawn; ++i) {
      dropPiece(sky);
    }
    // Each shower falls in front of whatever has come up since the last one.
    sky.group.toFront();
  });
  return sky.group;
}

engine::Group showFireworks(engine::Scope& scope, App& app, const engine::Group& parent) {
  const Sky sky{scope, app, scope.group(parent, {.id = "fireworkGroup"})};
  scope.every(kSpawnEvery, [sky] { launchRocket(sky); });
  return sky.group;
}

}  // namespace quillori::match
