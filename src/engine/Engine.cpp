/*
 * Connects the host and the application to the engine's core. Calls from the application are
 * passed on to the core's parts, while input from the host runs through the dispatcher. Between
 * Suspend and Resume, touches, wheel, keys, text and time are dropped, but the network is still
 * pumped.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <array>

#include "engine/Http.hpp"
#include "engine/core/Core.hpp"

namespace quillori::engine {

Engine::Engine(Host host) : host_(std::move(host)), core_(std::make_unique<Core>(*this)) {
  // A second step, taken once core_ is set, because nodes reach the core through the engine.
  core_->buildLayers();
  onUnhandledError([this](const std::string& message) { log("Unhandled error: " + message); });
}

Engine::~Engine() {
  // Runs while core_ and the other members still exist, before their own destructors.
  core_->shutDown();
}

Group Engine::stage() const {
  return core_->stage;
}

Group Engine::sheets() const {
  return core_->sheets;
}

Size Engine::measureText(std::string_view text, const TextStyle& style) const {
  return core_->fonts.layOut(text, style).size;
}

bool Engine::snapshot(const Object& object, const std::filesystem::path& file, float pixelsPerUnit) {
  const std::optional<Bitmap> drawn = picture(object, pixelsPerUnit);
  return drawn && drawn->save(file);
}

std::optional<Bitmap> Engine::picture(const Object& object, float pixelsPerUnit) {
  // Cut to the whole screen, not just the content area, so what shows beside a notch is included.
  const Box area = object.bounds().intersection(device().screenBox());
  // Also catches a removed object, whose bounds are empty, before its null node would be
  // dereferenced below.
  if (area.empty()) return std::nullopt;
  return core_->canvas().drawToBitmap(*object.node(), area, pixelsPerUnit);
}

float Engine::displayPixelsPerUnit() const {
  return core_->displayPixelsPerUnit();
}

Duration Engine::now() const {
  return core_->scheduler.now();
}

void Engine::setFocus(const Object& object) {
  core_->finger.setFocus(object.node());
}

Object Engine::stageTargetAt(Point position) const {
  return Object(core_->finger.targetAt(position, *core_->stage.node()));
}

void Engine::endTouch() {
  core_->finger.abort(Phase::Ended);
}

void Engine::cancelTouch() {
  core_->finger.abort(Phase::Cancelled);
}

void Engine::dismissKeyboard() {
  core_->keyboard.setFocus(nullptr);
}

void Engine::setActivityIndicator(bool shown) {
  core_->dialogs->setActivityIndicator(shown);
}

bool Engine::activityIndicator() const {
  return core_->dialogs->activityIndicator();
}

bool Engine::openUrl(const std::string& url) const {
  constexpr std::array kSchemes{"http://", "https://", "mailto:"};
  if (std::ranges::none_of(kSchemes, [&](const char* scheme) { return url.starts_with(scheme); }))
    return false;
  host_.openUrl(url);
  return true;
}

void Engine::onSystemEvent(std::function<void(SystemEvent)> listener) {
  onSystemEvent_ = std::move(listener);
}

void Engine::onBackKey(std::function<void()> listener) {
  onBackKey_ = std::move(listener);
}

void Engine::onUnhandledError(std::function<void(const std::string&)> listener) {
  core_->dispatcher.onError = std::move(listener);
}

void Engine::keepUntilIdle(std::shared_ptr<void> object) {
  core_->dispatcher.keepUntilIdle(std::move(object));
}

void Engine::send(SystemEvent event) {
  // Set before the listener runs, so input that arrives during its call is already dropped; on
  // Resume, input is already accepted.
  if (event == SystemEvent::Suspend) suspended_ = true;
  if (event == SystemEvent::Resume) suspended_ = false;
  // Runs a copy, so the listener may replace itself while it is running.
  if (const auto listener = onSystemEvent_) core_->dispatcher.run([&] { listener(event); });
  // The listener has had its chance to end the touch in its own way.
  if (event == SystemEvent::Suspend) cancelTouch();
}

void Engine::touch(Phase phase, Point position) {
  if (!suspended_) core_->dispatcher.run([&] { core_->finger.touch(phase, position); });
}

void Engine::wheel(Point position, Point distance) {
  if (!suspended_) core_->dispatcher.run([&] { core_->finger.wheel(position, distance); });
}

void Engine::key(Key key) {
  if (suspended_) return;
  core_->dispatcher.run([&] {
    // An open dialog has the first claim on a key. What it does not take goes to the back listener
    // if it is Back, otherwise to the keyboard.
    if (core_->dialogs->press(key)) return;
    if (key != Key::Back) {
      core_->keyboard.press(key);
    } else if (const auto listener = onBackKey_) {
      listener();
    }
  });
}

void Engine::type(std::string_view text) {
  // Unlike a key, text is not offered to an open dialog but dropped, so it cannot reach a field
  // behind it.
  if (!suspended_ && !core_->dialogs->current()) core_->dispatcher.run([&] { core_->keyboard.type(text); });
}

void Engine::advance(Duration elapsed) {
  // Time spent suspended is not made up for: now() goes on from where it stopped.
  if (!suspended_) core_->scheduler.advance(elapsed);
}

void Engine::pumpNetwork(Duration wait) {
  core_->dispatcher.run([&] { host_.network.pump(wait); }, false);
}

}  // namespace quillori::engine
