/*
 * Plays at random on one simulated phone. The act method draws a weighted habit, carries it out
 * through the phone's engine or network, and usually lets a little time pass; findWayHome taps on
 * until the account menu or the lobby is clear. The choices all come from one seeded generator, so
 * adding, dropping or reordering a draw changes what follows for a given seed. When the game asks
 * to end, letTimePass calls the restart function.
 */
#include "RandomUser.hpp"

#include <array>

#include "app/Loading.hpp"

namespace quillori::test {

using engine::Duration;
using engine::Key;
using engine::Phase;
using engine::Point;

namespace {

/// A computer match that is near its end has to be played out, which takes a while at random.
constexpr int kMostStepsHome = 1500;

}  // namespace

RandomUser::RandomUser(Phone& phone, std::uint64_t seed, std::function<void()> restart)
    : phone_(phone), random_(seed), restart_(std::move(restart)) {}

void RandomUser::act() {
  struct Habit {
    int weight;
    void (RandomUser::*event)();
  };
  // The weights add up to 200, the upper end of the draw below. With a smaller sum a high draw
  // would run past the last habit, and act would dereference the end of the table.
  static constexpr std::array<Habit, 8> kHabits{{{110, &RandomUser::tap},
                                                 {40, &RandomUser::drag},
                                                 {6, &RandomUser::leaveFingerDown},
                                                 {10, &RandomUser::type},
                                                 {10, &RandomUser::pressKey},
                                                 {3, &RandomUser::putAway},
                                                 {5, &RandomUser::disturbNetwork},
                                                 {16, &RandomUser::idle}}};
  int draw = random_.between(1, 200);
  // The predicate lowers draw as it goes: 151 becomes 41 after tap, 1 after drag and -5 at
  // leaveFingerDown, which is chosen.
  const auto habit =
      std::ranges::find_if(kHabits, [&](const Habit& each) { return (draw -= each.weight) <= 0; });
  (this->*habit->event)();
  // Often the next event comes before the reply to this one.
  if (random_.below(4) > 0) letTimePass(Duration(random_.between(0, 400)));
}

bool RandomUser::findWayHome() {
  phone_.network().mend();
  for (int step = 0; step < kMostStepsHome && !isHome(); ++step) {
    // Half the time a random tap is made although the button is in reach, so that a place it does
    // not lead out of can still be left.
    if (phone_.canReach("bHeaderBack") && random_.coinFlip()) {
      phone_.tap("bHeaderBack");
    } else {
      tap();
    }
    letTimePass(500ms);
  }
  // Asked again because the loop stops at its limit without looking at where the last step led.
  return isHome();
}

void RandomUser::tap() {
  const Point point = random_.below(10) == 0 ? anywhere() : somethingTouchable();
  phone_.engine().touch(Phase::Began, point);
  phone_.engine().touch(Phase::Ended, point);
}

void RandomUser::drag() {
  const Point from = somethingTouchable();
  const Point to = random_.coinFlip() ? anywhere() : somethingTouchable();
  phone_.engine().touch(Phase::Began, from);
  // In steps over time, as a hand moves.
  for (const float share : {0.2F, 0.6F, 1.F}) {
    phone_.wait(20ms);
    phone_.engine().touch(Phase::Moved, from + (to - from) * share);
  }
  phone_.engine().touch(random_.below(10) == 0 ? Phase::Cancelled : Phase::Ended, to);
}

void RandomUser::leaveFingerDown() {
  // No Ended or Cancelled follows, so the finger is still down when the next event begins.
  phone_.engine().touch(Phase::Began, somethingTouchable());
  phone_.engine().touch(Phase::Moved, anywhere());
}

void RandomUser::type() {
  // The last text is the first byte of a two-byte UTF-8 character without its second, so it is not
  // valid UTF-8.
  constexpr std::array kTexts{"Bob", "anna@example.org", "secret99", " ", "åäö é", "%'\";--", "🌴", "\xC3"};
  phone_.engine().type(random_.pick(kTexts));
}

void RandomUser::pressKey() {
  constexpr std::array kKeys{Key::Back, Key::Back,      Key::Back, Key::Enter,
                             Key::Tab,  Key::Backspace, Key::Left};
  phone_.engine().key(random_.pick(kKeys));
}

void RandomUser::putAway() {
  phone_.leaveFor(random_.coinFlip() ? 2s : 90s);
}

void RandomUser::disturbNetwork() {
  Network& network = phone_.network();
  const int times = random_.coinFlip() ? 1 : random_.between(2, 8);
  switch (random_.below(8)) {
    case 0: return network.dropRequest("/api/", times);
    case 1: return network.dropReply("/api/", times);
    case 2: return network.holdReply("/api/", times);
    case 3: return network.answer("/api/", {.status = 502, .body = "<h1>Bad gateway</h1>"}, times);
    case 4: return network.setOffline(true);
    // Takes the draws 5 to 7, so mending is three times as likely as any one of the faults.
    default: return network.mend();
  }
}

void RandomUser::idle() {
  letTimePass(Duration(random_.below(4) == 0 ? 6000 : 1300));
}

bool RandomUser::isHome() {
  const App& app = phone_.app;
  if (app.navigator().state() == GameState::AccountMenu) return phone_.canReach("bPlayfabSignin");
  return app.navigator().state() == GameState::Lobby && !app.loadingOverlay->isShown() &&
         phone_.canReach("btnSinglePlayer");
}

Point RandomUser::anywhere() {
  const engine::Box screen = phone_.engine().device().screenBox();
  // A braced list is evaluated from left to right, which fixes that x is drawn before y.
  return {static_cast<float>(random_.real(screen.left, screen.right)),
          static_cast<float>(random_.real(screen.top, screen.bottom))};
}

Point RandomUser::somethingTouchable() {
  const std::vector<Touchable> touchables = phone_.touchables();
  return touchables.empty() ? anywhere() : random_.pick(touchables).point;
}

void RandomUser::letTimePass(Duration duration) {
  phone_.wait(duration);
  if (phone_.engine().exitRequested()) restart_();
}

}  // namespace quillori::test
