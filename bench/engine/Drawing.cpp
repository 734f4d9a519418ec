// What the engine's display tree costs over drawing the same cards with SDL alone.

#include <fmt/core.h>

#include "BareLoop.hpp"
#include "support/Driver.hpp"

using namespace quillori;

namespace {

// The engine's median over the bare one's: 3 ms against 2 ms would just pass.
constexpr double kMostRatio = 1.5;

// Each card is a group that alone carries the position; the picture goes in before the letter, as
// the bare loop copies them.
void layCards(const engine::Group& table) {
  for (int card = 0; card < bench::kCards; ++card) {
    const auto [x, y] = bench::cardPosition(card);
    const engine::Group group = table.addGroup({.x = x, .y = y});
    group.addImage(bench::kCardPicture, bench::kCardSize);
    group.addText(bench::cardLetter(card), {.size = bench::kLetterSize, .color = engine::kBlack});
  }
}

// A hundred steps of 10 ms make the second, in the engine's time. A step that leaves the core
// clean draws nothing and is not counted.
int framesDrawnInAStillSecond(engine::Engine& engine) {
  int frames = 0;
  for (int tick = 0; tick < 100; ++tick) {
    engine.advance(10ms);
    if (!engine.core().dirty) continue;
    bench::drawFrame(engine);
    ++frames;
  }
  return frames;
}

}  // namespace

int main() {
  test::Driver driver;
  engine::Engine& engine = driver.engine();
  bench::openWindow(engine);
  layCards(engine.stage());
  bench::BareLoop bare(engine.areas().resources);

  const auto times = bench::medianFrameTimes({[&] { bare.drawFrame(); }, [&] { bench::drawFrame(engine); }});
  const double ratio = times[1] / times[0];
  // Counted after the timing, by when the engine has drawn the cards 300 times.
  const int stillFrames = framesDrawnInAStillSecond(engine);
  fmt::print("{} cards: bare SDL {:.2f} ms, the engine {:.2f} ms, ratio {:.2f} (at most {})\n", bench::kCards,
             times[0], times[1], ratio, kMostRatio);
  fmt::print("A still screen drew {} frames in a second (at most 0)\n", stillFrames);
  return ratio <= kMostRatio && stillFrames == 0 ? 0 : 1;
}
