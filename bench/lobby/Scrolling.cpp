// What a frame of a scrolling lobby costs with a hundred open games, against an empty one.

#include <cmath>

#include <fmt/core.h>

#include "BareLoop.hpp"
#include "app/screens/Lobby.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/Games.hpp"
#include "support/Journey.hpp"

using namespace quillori;

namespace {

constexpr int kGames = 100;
constexpr double kMostRatio = 2;
constexpr float kStep = 7;

/// Moves a scroll view on by a step, to and fro between its ends, and draws the frame.
std::function<void()> scrolling(test::Phone& phone, std::string_view id) {
  const engine::ScrollView view(phone.find(id).node());
  return [&phone, view, travelled = 0.F]() mutable {
    travelled += kStep;
    view.scrollTo(-std::abs(std::remainder(travelled, 2 * view.endOffset())));
    bench::drawFrame(phone.engine());
  };
}

class Lobbies : public test::Journey {
 public:
  void TestBody() override {}

  bool measure() {
    const test::Account busy = world().newAccount("Anna");
    const test::Account opponent = world().newAccount("Bo");
    world().sql("UPDATE players SET hundred_games = 1");
    for (int game = 0; game < kGames; ++game) {
      runningGame(world(), busy, opponent);
      // A player may start a new match a minute.
      world().timeline().skip(std::chrono::minutes(1));
    }
    test::Phone& empty = guest("Cas");
    test::Phone& full = phoneOf(busy);
    full.waitForLobby();
    bench::openWindow(empty.engine());
    bench::openWindow(full.engine());

    const auto times = bench::medianFrameTimes(
        {scrolling(empty, "scrollMain"), scrolling(full, "yourTurn"), scrolling(full, "scrollMain")});
    const double ratio = std::max(times[1], times[2]) / times[0];
    fmt::print(
        "A frame of the empty lobby {:.2f} ms; of {} games {:.2f} ms scrolling the list and {:.2f} ms "
        "scrolling the page; ratio {:.2f} (at most {})\n",
        times[0], kGames, times[1], times[2], ratio, kMostRatio);
    fmt::print("Building the lobby of {} games takes {:.1f} ms\n", kGames, bench::medianFrameTimes({[&] {
                 full.app.lobby->show();
                 full.engine().advance(0ms);
               }})[0]);
    return ratio <= kMostRatio;
  }
};

}  // namespace

int main() {
  return Lobbies().measure() ? 0 : 1;
}
