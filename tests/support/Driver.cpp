/*
 * Drives an engine as a user would, with a finger, a wheel and a keyboard, while the timeline
 * moves time on. A target is looked up through Sight and becomes a point, which goes to the engine
 * as touches; finger_ keeps that point between press, move and release. Waiting runs the timeline
 * until a condition holds, and fail() throws with the screen and the log when the limit passes.
 * Errors gather in errors_ and fail the test in the destructor unless they were taken.
 */
#include "support/Driver.hpp"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"

namespace quillori::test {
namespace {

using namespace engine;

constexpr int kMoveSteps = 10;
constexpr Duration kRestingTime = 120ms;
constexpr std::size_t kLogLinesShown = 8;

// Takes a name or an object only; std::get would throw on a point. locate() and moveTo() deal with
// points before they get here.
std::string nameOf(const Target& target) {
  if (const auto* name = std::get_if<std::string_view>(&target)) return std::string(*name);
  return "the object " + std::get<Object>(target).id();
}

}  // namespace

/// Stands in front of the application's own listener for unhandled errors.
struct Driver::ErrorSpy {
  std::vector<std::string>& errors;
  std::function<void(const std::string&)> listener;

  void operator()(const std::string& message) const {
    errors.push_back(message);
    if (listener) listener(message);
  }
};

// engine_ is the last member, so makeHost() can use the network, the speaker and the directory,
// and the engine is destroyed before them. A timeline given in the options must outlive the
// driver, which holds a reference to it.
Driver::Driver(const DriverOptions& options)
    : timeline_(options.timeline ? *options.timeline : ownTimeline_),
      network_(timeline_.isHolding_),
      engine_(makeHost(options)) {
  timeline_.drivers_.push_back(this);
  watched();
}

// Leaves the timeline first, so that it keeps no pointer to a dead driver. The errors are added as
// failures because a destructor must not throw.
Driver::~Driver() {
  std::erase(timeline_.drivers_, this);
  for (const std::string& error : takeErrors()) {
    ADD_FAILURE() << "In the application: " << error;
  }
}

Host Driver::makeHost(const DriverOptions& options) {
  // No name means the first device, but an unknown name is an error and does not fall back to it.
  const Device* device = options.device.empty() ? &devices().front() : findDevice(options.device);
  if (!device) throw std::runtime_error(fmt::format("There is no device \"{}\"", options.device));
  Areas areas = openAreas(options.dataDirectory.empty() ? ownDirectory_.path() : options.dataDirectory);
  if (!options.resources.empty()) areas.resources = options.resources;
  // The application's clock reads the timeline, so its time agrees with the waits of the test.
  return {.device = *device,
          .areas = areas,
          .country = options.country,
          .language = options.language,
          .network = network_,
          .audio = speaker_,
          .wallClock = [this] { return std::chrono::system_clock::to_time_t(timeline_.now()); },
          .openUrl = [this](const std::string& url) { openedUrls_.push_back(url); },
          .log = [this](std::string_view line) { log_.emplace_back(line); }};
}

/// The engine, with the spy in place: the application may set its listener at any time.
Engine& Driver::watched() {
  // Wraps whatever listener is set now, and only if it is not the spy already; a spy around a spy
  // would record each error twice. Calls into the engine that may raise errors should go through
  // here, or a listener set since the last call goes unwatched.
  auto& onError = engine_.core().dispatcher.onError;
  if (!onError.target<ErrorSpy>()) onError = ErrorSpy{errors_, onError};
  return engine_;
}

// While suspended, only the network is flushed and the engine is not pumped.
void Driver::pump() {
  if (engine_.suspended()) return network_.flush(0ms);
  watched().pumpNetwork();
}

// An application that is running is suspended before it exits, and one that is suspended already
// does not get the event twice. The flush lets requests made on the way out still leave.
void Driver::exit() {
  if (!engine_.suspended()) suspend();
  send(SystemEvent::Exit);
  network_.flush(0ms);
}

void Driver::waitFor(const std::function<bool()>& condition, Duration limit) {
  if (!timeline_.runUntil(condition, limit)) fail("The condition never came to hold");
}

void Driver::waitFor(std::string_view name, Duration limit) {
  if (!timeline_.runUntil([&] { return sees(name); }, limit))
    fail(fmt::format("\"{}\" never appeared", name));
}

void Driver::waitUntilGone(std::string_view name, Duration limit) {
  if (!timeline_.runUntil([&] { return !sees(name); }, limit)) fail(fmt::format("\"{}\" never went", name));
}

// Any edge that changes restarts the 100 ms, and so does the object's absence, since it clears the
// last box. A box that last changes at 300 ms counts as still from 400 ms on.
void Driver::waitUntilStill(std::string_view name, Duration limit) {
  std::optional<Box> last;
  Timeline::TimePoint since;
  const auto isStill = [&] {
    const Object object = find(name);
    if (!object) {
      last.reset();
      return false;
    }
    const Box box = object.bounds();
    if (!last || box.left != last->left || box.top != last->top || box.right != last->right ||
        box.bottom != last->bottom) {
      last = box;
      since = timeline_.now();
    }
    return timeline_.now() - since >= 100ms;
  };
  if (!timeline_.runUntil(isStill, limit)) fail(fmt::format("\"{}\" never came to rest", name));
}

Alert Driver::waitForAlert(Duration limit) {
  if (!timeline_.runUntil([this] { return alert() != nullptr; }, limit)) fail("No alert appeared");
  return *alert();
}

// Without the first wait, busy() could still be false for a request just made, and this would
// return at once.
void Driver::waitForAnswers(Duration limit) {
  // What has just been asked goes out first, with no time passing.
  timeline_.wait(0ms);
  if (!timeline_.runUntil([this] { return !network_.busy(); }, limit))
    fail("The services never answered every request");
}

void Driver::waitForRequests(const RequestFilter& filter, int count, Duration limit) {
  if (!timeline_.runUntil([&] { return network_.count(filter) >= count; }, limit))
    fail(fmt::format("{} of {} requests went out", network_.count(filter), count));
}

void Driver::waitUntilNothingMoves(Duration limit) {
  const auto isStill = [this] {
    // No value means that nothing is due to move, and zero that something moves now. A value above
    // zero is a delay still running, which counts as still.
    const std::optional<Duration> idle = engine_.core().scheduler.idleTime();
    return !idle || *idle > 0ms;
  };
  if (!timeline_.runUntil(isStill, limit)) fail("Something never stopped moving");
}

std::vector<Object> Driver::objectsOf(const Target& target) {
  if (const auto* name = std::get_if<std::string_view>(&target)) return sight().named(*name);
  return {std::get<Object>(target)};
}

// Looks the target up afresh at each check, so it may appear or slide into place meanwhile. The
// lambda leaves the point of its last check in `point`, which is set whenever runUntil() succeeds.
Point Driver::locate(const Target& target) {
  if (const auto* point = std::get_if<Point>(&target)) return *point;
  std::optional<Point> point;
  if (!timeline_.runUntil([&] { return (point = sight().reach(objectsOf(target))).has_value(); },
                          kPatience)) {
    fail(fmt::format("\"{}\" is {}", nameOf(target),
                     objectsOf(target).empty() ? "not on screen" : "out of reach"));
  }
  return *point;
}

void Driver::tap(const Target& target) {
  press(target);
  release();
}

void Driver::press(const Target& target) {
  finger_ = locate(target);
  watched().touch(Phase::Began, finger_);
}

// Going from x 100 to 200 in 100 ms, it waits 10 ms and touches 110, then 120, and so on. The last
// step uses `to` itself, so rounding cannot miss it. The goal is worked out once, before the first
// step: a name must be there already, and an object that moves later is not followed.
void Driver::moveTo(const Target& target, Duration time) {
  const Point from = finger_;
  Point to;
  if (const auto* point = std::get_if<Point>(&target)) {
    to = *point;
  } else if (const auto objects = objectsOf(target); !objects.empty()) {
    to = objects.back().bounds().centre();
  } else {
    fail(fmt::format("\"{}\" is not on screen", nameOf(target)));
  }
  for (int step = 1; step <= kMoveSteps; ++step) {
    wait(time / kMoveSteps);
    finger_ = step == kMoveSteps ? to : from + (to - from) * (static_cast<float>(step) / kMoveSteps);
    watched().touch(Phase::Moved, finger_);
  }
}

void Driver::release() {
  watched().touch(Phase::Ended, finger_);
}

void Driver::drag(const Target& from, const Target& to) {
  press(from);
  moveTo(to);
  // The pause keeps the last movement apart from the release, unlike in fling().
  wait(kRestingTime);
  release();
}

void Driver::fling(const Target& from, Point distance, Duration time) {
  press(from);
  moveTo(finger_ + distance, time);
  release();
}

void Driver::wheel(const Target& over, Point distance) {
  watched().wheel(locate(over), distance);
}

void Driver::type(std::string_view text) {
  if (!engine_.core().keyboard.focus()) fail("No text field has the keyboard");
  while (!text.empty()) {
    // Cuts UTF-8 at the next byte that is not of the form 10xxxxxx. "é" is C3 A9, and A9 is such a
    // byte, so both go out together. The search starts at the second byte, so each round takes at
    // least one.
    const auto next =
        std::find_if(text.begin() + 1, text.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
    watched().type({text.begin(), next});
    text = {next, text.end()};
  }
}

void Driver::key(Key key) {
  watched().key(key);
}

void Driver::answerAlert(int button) {
  waitForAlert();
  tap("alertButton" + std::to_string(button));
}

bool Driver::reads(std::string_view piece) {
  return std::ranges::any_of(texts(),
                             [&](const auto& text) { return text.find(piece) != std::string::npos; });
}

// Asks about this moment only: unlike locate(), it lets no time pass.
bool Driver::canReach(std::string_view name) {
  const Sight now = sight();
  return now.reach(now.named(name)).has_value();
}

Object Driver::find(std::string_view name) {
  const auto objects = sight().named(name);
  return objects.empty() ? Object() : objects.back();
}

const Alert* Driver::alert() const {
  return engine_.core().dialogs->current();
}

Bitmap Driver::capture(float pixelsPerUnit) {
  return engine_.core().capture(pixelsPerUnit);
}

void Driver::screenshot(const std::filesystem::path& file, float pixelsPerUnit) {
  if (!capture(pixelsPerUnit).save(file)) throw std::runtime_error("Cannot write " + file.string());
}

std::vector<std::string> Driver::takeErrors() {
  // A picture is reported once in the driver's life, however often missing() lists it, because
  // takenPictures_ is never emptied.
  for (const std::string& path : engine_.core().pictures.missing()) {
    if (takenPictures_.insert(path).second) errors_.push_back("missing picture " + path);
  }
  return std::exchange(errors_, {});
}

void Driver::fail(std::string_view problem) {
  // span::last() must not be asked for more than there is, hence the smaller of the log's size and
  // 8.
  const auto lastLines = std::span(log_).last(std::min(log_.size(), kLogLinesShown));
  throw std::runtime_error(
      fmt::format("{}.\n{}  log: {}", problem, sight().describe(), fmt::join(lastLines, "\n       ")));
}

}  // namespace quillori::test
