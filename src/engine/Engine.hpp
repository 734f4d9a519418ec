#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Device.hpp"
#include "engine/Display.hpp"
#include "engine/Files.hpp"
#include "engine/draw/Bitmap.hpp"

namespace quillori::engine {

class Audio;
class Transport;
struct Core;

/// What the engine stands on: the window supplies the real things, the test driver its own.
struct Host {
  Device device;
  Areas areas;
  /// Two capitals, such as "NL", or empty when unknown.
  std::string country;
  /// The language that the user prefers for interfaces, such as "nl-nl", or empty when unknown.
  std::string language;
  Transport& network;
  Audio& audio;
  /// Seconds since 1970.
  std::function<std::time_t()> wallClock;
  /// Hands an address to the user's browser or mail program.
  std::function<void(const std::string&)> openUrl;
  std::function<void(std::string_view)> log;
};

enum class SystemEvent { Start, Suspend, Resume, Exit };

/// The keys that are not text.
enum class Key { Back, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End };

/// One application's view of the device: its display tree, its clock, the finger and the keys.
///
/// Everything happens on one thread, one event after another. Several engines can live in one process.
/// Timers, transitions, alerts and requests are started through a Scope, which must not outlive the engine.
class Engine {
 public:
  explicit Engine(Host host);
  ~Engine();

  const Device& device() const { return host_.device; }
  const Areas& areas() const { return host_.areas; }
  const std::string& country() const { return host_.country; }
  const std::string& language() const { return host_.language; }
  Audio& audio() const { return host_.audio; }
  Transport& network() const { return host_.network; }
  void log(std::string_view line) const { host_.log(line); }

  /// The root of the application's display objects.
  Group stage() const;
  /// Above the stage and below alerts: for sheets that stand for the system or for another application.
  Group sheets() const;
  Size measureText(std::string_view text, const TextStyle& style) const;
  /// Draws an object by itself into a ".jpg" or ".png" file. False when that fails.
  bool snapshot(const Object& object, const std::filesystem::path& file, float pixelsPerUnit = 2);
  /// The drawing half of `snapshot`, for saving later: each half holds the thread for a while. Absent when
  /// none of the object lies on the screen.
  std::optional<Bitmap> picture(const Object& object, float pixelsPerUnit = 2);
  /// How many pixels a unit takes in the window as it is now: a picture drawn at that scale is what the
  /// display shows.
  float displayPixelsPerUnit() const;

  /// The time for which the application has run; it stands still during a suspension.
  Duration now() const;
  std::time_t wallTime() const { return host_.wallClock(); }

  /// Gives the rest of the current touch to another object. The one that had it gets `Cancelled`.
  void setFocus(const Object& object);
  /// What a touch at this point would reach on the stage, were the activity indicator, sheets and alerts not
  /// there; empty when nothing there listens.
  Object stageTargetAt(Point position) const;
  /// Ends the current touch with an `Ended` that has no position, or with `Cancelled`. The finger is then
  /// ignored until it comes down again.
  void endTouch();
  void cancelTouch();
  /// Takes the keyboard away from the text field that has it.
  void dismissKeyboard();

  /// A spinner that blocks all touches, over everything but sheets and alerts.
  void setActivityIndicator(bool shown);
  bool activityIndicator() const;
  /// Whether the device may go to sleep when it is left alone.
  void setIdleTimer(bool allowed) { idleTimer_ = allowed; }
  bool idleTimer() const { return idleTimer_; }

  /// Opens only `http`, `https` and `mailto` addresses, and answers whether it did.
  bool openUrl(const std::string& url) const;
  /// The host sends `Suspend` and `Exit` after the current event.
  void requestExit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }
  bool suspended() const { return suspended_; }

  void onSystemEvent(std::function<void(SystemEvent)> listener);
  /// Not called while an alert is up.
  void onBackKey(std::function<void()> listener);
  /// Gets the message of any exception that escapes a handler. Without a listener it is logged.
  void onUnhandledError(std::function<void(const std::string&)> listener);

  /// Keeps something alive until no handler is running any more.
  void keepUntilIdle(std::shared_ptr<void> object);

  // The host drives the engine through the rest.

  void send(SystemEvent event);
  void touch(Phase phase, Point position);
  /// Scrolls what lies under the pointer by this many content units.
  void wheel(Point position, Point distance);
  void key(Key key);
  void type(std::string_view text);
  /// Moves the clock on and runs whatever falls due, each at its own time.
  void advance(Duration elapsed);
  /// Lets the network deliver its replies, waiting at most this long for one.
  void pumpNetwork(Duration wait = 0ms);
  Core& core() const { return *core_; }

 private:
  Host host_;
  std::unique_ptr<Core> core_;
  std::function<void(SystemEvent)> onSystemEvent_;
  std::function<void()> onBackKey_;
  bool exitRequested_ = false;
  bool suspended_ = false;
  bool idleTimer_ = true;
};

}  // namespace quillori::engine
