#include "engine/Window.hpp"

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Audio.hpp"
#include "engine/Http.hpp"
#include "engine/core/Core.hpp"
#include "engine/window/Desktop.hpp"
#include "engine/window/Input.hpp"

namespace quillori::engine {
namespace {

using RealClock = std::chrono::steady_clock;

// The desktop's events and the network cannot be waited for together, so the network is looked at in between.
constexpr Duration kAwaitingReplyNap = 3ms;
constexpr Duration kIdleNap = 40ms;
constexpr Duration kSuspendedNap = 200ms;
/// After a longer hitch, what moves goes on from where it was rather than jumping.
constexpr Duration kLongestStep = 250ms;
constexpr RealClock::duration kShortestPictureTime = std::chrono::nanoseconds(1s) / kFramesPerSecond;
/// For the requests that the application sends as it leaves.
constexpr Duration kLastRequestsTime = 700ms;

/// Opens the sound device and decodes sounds only after the first picture, which would otherwise wait for
/// them. What is asked of it before is done then, in the same order, one request in each turn; a sound played
/// meanwhile on any free channel cannot name its channel.
class LaterAudio final : public Audio {
 public:
  explicit LaterAudio(std::function<std::unique_ptr<Audio>()> open) : open_(std::move(open)) {}

  void preload(std::string_view sound) override {
    later([sound = std::string(sound)](Audio& audio) { audio.preload(sound); });
  }
  int play(std::string_view sound, const Playback& playback) override {
    if (ready()) return audio_->play(sound, playback);
    later([sound = std::string(sound), playback](Audio& audio) { audio.play(sound, playback); });
    return playback.channel;
  }
  void pause(int channel) override {
    later([channel](Audio& audio) { audio.pause(channel); });
  }
  void resume(int channel) override {
    later([channel](Audio& audio) { audio.resume(channel); });
  }
  void stop(int channel) override {
    later([channel](Audio& audio) { audio.stop(channel); });
  }
  void setSuspended(bool suspended) override {
    later([suspended](Audio& audio) { audio.setSuspended(suspended); });
  }

  /// Opens the device, or does the next request.
  void catchUp() {
    if (!audio_) {
      audio_ = open_();
    } else if (!waiting_.empty()) {
      const auto request = std::move(waiting_.front());
      waiting_.erase(waiting_.begin());
      request(*audio_);
    }
  }

 private:
  bool ready() const { return audio_ && waiting_.empty(); }
  void later(std::function<void(Audio&)> request) {
    if (ready()) return request(*audio_);
    waiting_.push_back(std::move(request));
  }

  std::function<std::unique_ptr<Audio>()> open_;
  std::unique_ptr<Audio> audio_;
  std::vector<std::function<void(Audio&)>> waiting_;
};

}  // namespace

struct Window::Parts {
  explicit Parts(const WindowOptions& options)
      : window(openWindow(options)),
        audio(std::make_unique<LaterAudio>(
            [resources = options.areas.resources, frequency = options.audioFrequency] {
              return makeAudio(resources, frequency);
            })),
        engine({.device = options.device,
                .areas = options.areas,
                .country = localeCountry(),
                .language = localeLanguage(),
                .network = *network,
                .audio = *audio,
                .wallClock = [] { return std::time(nullptr); },
                .openUrl = [](const std::string& url) { SDL_OpenURL(url.c_str()); },
                .log = [](std::string_view line) { std::clog << line << '\n'; }}),
        input(engine, window.get()) {
    engine.core().ownCanvas = std::make_unique<Canvas>(window.get(), true);
  }

  void turn() {
    SDL_Event event;
    bool pending = SDL_WaitEventTimeout(&event, static_cast<int>(napTime().count()));
    advanceClock();
    for (; pending && !engine.exitRequested(); pending = SDL_PollEvent(&event)) {
      handle(event);
    }
    if (engine.suspended()) return network->flush(0ms);
    engine.pumpNetwork();
    // Both do nothing when it is so already.
    engine.idleTimer() ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    if (engine.core().dirty && RealClock::now() >= nextPicture) draw();
    if (engine.core().frames > 0) audio->catchUp();
  }

  Duration napTime() const {
    if (engine.suspended()) return kSuspendedNap;
    const Duration untilPicture = std::chrono::ceil<Duration>(nextPicture - RealClock::now());
    const Duration untilChange =
        engine.core().dirty ? 0ms : engine.core().scheduler.idleTime().value_or(kIdleNap);
    // Never 0 without a picture to draw: a transition may be running that changes nothing.
    const Duration shortest = engine.core().dirty ? 0ms : 1ms;
    return std::clamp(std::max(untilChange, untilPicture), shortest,
                      network->busy() ? kAwaitingReplyNap : kIdleNap);
  }

  void advanceClock() {
    const auto elapsed = std::chrono::floor<Duration>(RealClock::now() - advanced);
    advanced += elapsed;
    engine.advance(std::min(elapsed, kLongestStep));
  }

  void draw() {
    // A picture is drawn no more often than the clock's frames come, nor than the display shows them: what
    // moves moves no more smoothly for more, and each picture costs the whole window's pixels. Presenting
    // usually waits for the display by itself; this sets the pace where it does not. The pictures keep to
    // their beat, so that one drawn late does not make every later one late.
    const RealClock::time_point now = RealClock::now();
    const RealClock::duration interval =
        std::max<RealClock::duration>(refreshInterval(window.get()), kShortestPictureTime);
    nextPicture += interval;
    if (nextPicture <= now) nextPicture = now + interval;
    engine.core().drawScreen();
    engine.core().canvas().present();
  }

  void handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return engine.requestExit();
    if (event.type != SDL_WINDOWEVENT) return input.handle(event);
    switch (event.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED: suspend(); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: resume(); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: engine.cancelTouch(); break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: engine.core().dirty = true; break;
      default: break;
    }
  }

  void suspend() {
    if (engine.suspended()) return;
    engine.send(SystemEvent::Suspend);
    audio->setSuspended(true);
  }

  void resume() {
    if (!engine.suspended()) return;
    audio->setSuspended(false);
    engine.send(SystemEvent::Resume);
    engine.core().dirty = true;
  }

  SdlSubsystem video{SDL_INIT_VIDEO};
  SdlPtr<SDL_Window> window;
  std::unique_ptr<Transport> network = makeHttpTransport();
  std::unique_ptr<LaterAudio> audio;
  Engine engine;
  Input input;
  RealClock::time_point advanced;
  RealClock::time_point nextPicture;
};

Window::Window(const WindowOptions& options) : parts_(std::make_unique<Parts>(options)) {}

Window::~Window() = default;

Engine& Window::engine() {
  return parts_->engine;
}

void Window::run() {
  engine().send(SystemEvent::Start);
  parts_->advanced = RealClock::now();
  while (!engine().exitRequested()) {
    parts_->turn();
  }
  parts_->suspend();
  engine().send(SystemEvent::Exit);
  SDL_HideWindow(parts_->window.get());
  parts_->network->flush(kLastRequestsTime);
}

}  // namespace quillori::engine
