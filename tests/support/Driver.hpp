#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Alert.hpp"
#include "engine/Engine.hpp"
#include "engine/draw/Bitmap.hpp"
#include "support/Network.hpp"
#include "support/Sight.hpp"
#include "support/Speaker.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/Timeline.hpp"

namespace quillori::test {

struct DriverOptions {
  /// As given to --device; empty for the default.
  std::string_view device;
  /// Devices on one timeline run together. Without one the driver has its own.
  Timeline* timeline = nullptr;
  /// Give a second driver the same one to restart an application. Without one the driver has its own.
  std::filesystem::path dataDirectory;
  /// In place of the built ones.
  std::filesystem::path resources;
  std::string country = "US";
  /// The interface language that the user prefers; empty when the device does not say.
  std::string language;
};

/// What the finger aims at: a name (an id, a text or a picture: see Sight), an object, or a point.
using Target = std::variant<std::string_view, engine::Object, engine::Point>;

/// A device without a display, in the hands of a test. Make the application on engine(), then start().
///
/// What cannot be done throws std::runtime_error, listing what is on screen, which ends the test as failed.
/// So does, in the end, an unhandled error or a missing picture that the test has not taken.
class Driver {
 public:
  static constexpr engine::Duration kPatience = 20s;

  explicit Driver(const DriverOptions& options = {});
  ~Driver();

  engine::Engine& engine() { return engine_; }
  Timeline& timeline() { return timeline_; }
  Network& network() { return network_; }
  Speaker& speaker() { return speaker_; }

  void start() { send(engine::SystemEvent::Start); }
  /// A suspended device has no clock and gets no replies but notifications; its requests still go out.
  void suspend() { send(engine::SystemEvent::Suspend); }
  void resume() { send(engine::SystemEvent::Resume); }
  /// As closing the window does.
  void exit();

  /// These run every device on the timeline.
  void wait(engine::Duration duration) { timeline_.wait(duration); }
  void waitFor(const std::function<bool()>& condition, engine::Duration limit = kPatience);
  /// Until sees(name).
  void waitFor(std::string_view name, engine::Duration limit = kPatience);
  void waitUntilGone(std::string_view name, engine::Duration limit = kPatience);
  /// Until the frontmost object of that name is seen and has kept its place and size for a tenth of a
  /// second: a pop-up that has grown in, a panel that has slid home.
  void waitUntilStill(std::string_view name, engine::Duration limit = kPatience);
  engine::Alert waitForAlert(engine::Duration limit = kPatience);
  /// Until the services have answered every request in flight and the application has their replies, held
  /// ones aside. What the replies start has begun, but may take longer.
  void waitForAnswers(engine::Duration limit = kPatience);
  /// Until at least this many requests that match have gone out, lost ones included.
  void waitForRequests(const RequestFilter& filter, int count = 1, engine::Duration limit = kPatience);
  /// Until no transition moves anything on this device. One still in its delay moves nothing yet, and an
  /// endless one keeps it moving for ever.
  void waitUntilNothingMoves(engine::Duration limit = kPatience);

  /// Waits until the finger can reach the target, and answers where.
  engine::Point locate(const Target& target);
  /// Takes no time once the target is within reach, so whatever it starts has yet to happen.
  void tap(const Target& target);
  void press(const Target& target);
  /// In steps, as a hand moves. A target that is no point stands for its centre, within reach or not.
  void moveTo(const Target& target, engine::Duration time = 100ms);
  void release();
  /// Comes to rest before it lets go.
  void drag(const Target& from, const Target& to);
  /// Lets go while moving.
  void fling(const Target& from, engine::Point distance, engine::Duration time = 100ms);
  /// A positive distance moves the content down or to the right.
  void wheel(const Target& over, engine::Point distance);
  /// Into the field that has the keyboard, a character at a time.
  void type(std::string_view text);
  void key(engine::Key key);
  /// Waits for an alert and taps its button.
  void answerAlert(int button = 0);

  Sight sight() { return Sight(engine_); }
  std::vector<std::string> texts() { return sight().texts(); }
  std::vector<std::string> pictures() { return sight().pictures(); }
  std::vector<Touchable> touchables() { return sight().touchables(); }
  bool sees(std::string_view name) { return !sight().named(name).empty(); }
  /// Whether any text holds this piece.
  bool reads(std::string_view piece);
  bool canReach(std::string_view name);
  /// The frontmost object of that name, or an empty handle.
  engine::Object find(std::string_view name);
  /// Null when none is up.
  const engine::Alert* alert() const;

  engine::Bitmap capture(float pixelsPerUnit = 1);
  void screenshot(const std::filesystem::path& file, float pixelsPerUnit = 2);

  const std::vector<std::string>& log() const { return log_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// The unhandled errors and the missing pictures since the last call, which then no longer fail the test.
  std::vector<std::string> takeErrors();

 private:
  friend class Timeline;
  struct ErrorSpy;

  engine::Host makeHost(const DriverOptions& options);
  engine::Engine& watched();
  void send(engine::SystemEvent event) { watched().send(event); }
  void advance(engine::Duration elapsed) { watched().advance(elapsed); }
  void pump();
  std::vector<engine::Object> objectsOf(const Target& target);
  [[noreturn]] void fail(std::string_view problem);

  Timeline ownTimeline_;
  Timeline& timeline_;
  TemporaryDirectory ownDirectory_;
  Network network_;
  Speaker speaker_;
  std::vector<std::string> log_;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> errors_;
  std::set<std::string> takenPictures_;
  engine::Point finger_;
  engine::Engine engine_;
};

}  // namespace quillori::test
