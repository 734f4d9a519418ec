/*
 * Plays the flying-coin and spark effects into an empty group on a guest's stage and checks them
 * by what remains in that group and how often a shared completion counter has risen.
 */
#include "app/screens/Economy.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

class CoinEffectsJourney : public Journey {
 protected:
  static constexpr std::array<engine::Point, 4> kCurve{{{160, 400}, {150, 360}, {250, 50}, {260, 100}}};

  bool isEmpty() const { return group.children().empty(); }

  Phone& phone = guest();
  // Declared after `phone`, whose stage it needs when it is initialised.
  engine::Group group = phone.engine().stage().addGroup();
  int completions = 0;
  std::function<void()> complete = [this] { ++completions; };
};

TEST_F(CoinEffectsJourney, AFlightCompletesOnceAfterItsBurstUnlessItIsStopped) {
  CoinFlight& coins = *phone.app.coinFlight;
  coins.forceStop(true);
  coins.start(kCurve, complete, group);
  phone.wait(1200ms);
  EXPECT_EQ(completions, 0);
  phone.wait(1400ms);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(isEmpty());

  coins.start(kCurve, complete, group);
  // Stopped in mid-flight.
  phone.wait(500ms);
  coins.forceStop(false);
  EXPECT_TRUE(isEmpty());
  // Long past the flight's end, which a stopped flight never reaches.
  phone.wait(5s);
  // Still the first flight's count, so the stopped one reported nothing.
  EXPECT_EQ(completions, 1);
}

TEST_F(CoinEffectsJourney, ABurstReplacesTheOneBeforeAndStaysWithinReach) {
  CoinBurst& burst = *phone.app.coinBurst;
  // Its callback fails the test, so a replaced burst must never complete.
  burst.start(
      {20, 20}, [] { FAIL(); }, group);
  burst.start({160, 300}, complete, group);
  phone.wait(900ms);
  const std::vector<engine::Object> sparks = phone.sight().named("anim_particle.png");
  EXPECT_THAT(sparks, testing::SizeIs(testing::AllOf(testing::Ge(20), testing::Le(35))));
  for (const engine::Object& spark : sparks) {
    // The reach is a square: a spark at (240, 380) passes, while one left near (20, 20) is 140 off
    // in x and fails.
    EXPECT_LE(std::max(std::abs(spark.x() - 160), std::abs(spark.y() - 300)), 80);
  }
  phone.wait(610ms);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(isEmpty());
}

}  // namespace
}  // namespace quillori::test
