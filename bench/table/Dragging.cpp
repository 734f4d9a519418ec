// What a frame of a full match table costs while a pile is dragged across it.

#include <cmath>

#include <fmt/core.h>

#include "BareLoop.hpp"
#include "match/board/BoardView.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

using namespace quillori;

namespace {

constexpr double kMostRatio = 2.5;

/// Every column holds a word, which is more than a real match ever shows.
constexpr test::RoomSketch kFullTable{.own = "WORD QUILL PLAY CARDS GAME STEAL TURN",
                                      .opponent = "PILE ISLAND SURF BEACH BOAT TEMPLE RICE",
                                      .calledCards = 2};

class Bench : public test::Journey {
 public:
  using Journey::guest;
  // The test framework leaves this pure virtual, so without an empty body main could not make a
  // Bench itself.
  void TestBody() override {}
};

}  // namespace

int main() {
  Bench world;
  test::Phone& phone = world.guest();
  engine::Engine& engine = phone.engine();
  bench::openWindow(engine);
  test::TablePlayer player(phone, phone.app);
  player.startComputerMatch(kFullTable);
  player.drag(test::own(1), 0);

  const engine::Point start = player.pointOf(test::own(3));
  const int firstCard = player.state().board().pile(test::own(3)).front().index;
  // Looked up before the press, through the pile's first card, and then asked in each frame where
  // the pile is.
  const engine::Group held = player.table().boardView().findSprite(firstCard)->group();
  phone.press(start);

  float angle = 0;
  int lateFrames = 0;
  const auto dragFrame = [&] {
    angle += 0.05F;
    // A circle of radius 100 through the press point: angle 0 gives an offset of (0, 0), half a
    // turn (0, -200). Each step of 0.05 moves the finger about 5 units, so the pile has to move in
    // every frame.
    const engine::Point finger = start + engine::Point{100 * std::sin(angle), 100 * std::cos(angle) - 100};
    engine.advance(16ms);
    engine.touch(engine::Phase::Moved, finger);
    bench::drawFrame(engine);
    // Measured after the touch with no further advance, so a pile that catches up only in the next
    // step counts as late.
    const engine::Point lag = held.toContent({}) - finger;
    if (std::hypot(lag.x, lag.y) > 0.1F) ++lateFrames;
  };
  bench::BareLoop bare(engine.areas().resources);
  const auto times = bench::medianFrameTimes({[&] { bare.drawFrame(); }, dragFrame});

  // Bare loop first, table second, as in the list above: 2 ms against 5 ms gives 2.5, which still
  // passes.
  const double ratio = times[1] / times[0];
  fmt::print(
      "A full table with a pile in hand: bare SDL {:.2f} ms, the table {:.2f} ms, ratio {:.2f} (at most "
      "{})\n",
      times[0], times[1], ratio, kMostRatio);
  fmt::print("The pile was behind the finger in {} frames (at most 0)\n", lateFrames);
  return ratio <= kMostRatio && lateFrames == 0 ? 0 : 1;
}
