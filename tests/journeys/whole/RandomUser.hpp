#pragma once

#include <cstdint>
#include <functional>

#include "base/Random.hpp"
#include "support/Phone.hpp"

namespace quillori::test {

/// Somebody who taps, drags, types, goes back and puts the phone away at random, on a connection that fails
/// at random.
class RandomUser {
 public:
  /// `restart` starts the game again after it has ended itself.
  RandomUser(Phone& phone, std::uint64_t seed, std::function<void()> restart);

  /// One event, and a short while after it.
  void act();
  /// Mends the connection and looks for a way out by touches alone. True when the lobby or the account menu
  /// has been reached, with nothing over it.
  bool findWayHome();

 private:
  void tap();
  void drag();
  void leaveFingerDown();
  void type();
  void pressKey();
  void putAway();
  void disturbNetwork();
  void idle();

  bool isHome();
  engine::Point anywhere();
  engine::Point somethingTouchable();
  void letTimePass(engine::Duration duration);

  Phone& phone_;
  base::Random random_;
  std::function<void()> restart_;
};

}  // namespace quillori::test
