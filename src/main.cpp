/*
 * Reads the options and settings, settles which server to use, then opens the window, wires the
 * app and runs until the window is done. A std::exception that escapes on the way is printed to
 * stderr and makes the exit code 1.
 */
#include <cstdio>
#include <random>

#include <fmt/core.h>

#include "app/App.hpp"
#include "app/Settings.hpp"
#include "engine/Window.hpp"
#include "game/LocalServices.hpp"
#include "game/Options.hpp"
#include "game/Wiring.hpp"

int main(int argc, char** argv) try {
  using namespace quillori;

  const std::optional<Options> options = readOptions({argv + 1, argv + argc});
  if (!options) return 0;
  Settings settings = readSettings(options->settingsFile, options->device.appStore);
  const engine::Areas areas = engine::openAreas(options->dataDirectory);

  // Declared before the window and the app, and so destroyed after them: the timer in app.scope
  // holds a reference to it.
  std::optional<LocalServices> services;
  if (options->serverUrl) {
    settings.serverUrl = *options->serverUrl;
  } else {
    services.emplace(settings.serverUrl, options->settingsFile, server::defaultDataDirectory());
  }

  engine::Window window({.title = "Quillori",
                         .icon = "images/icon.png",
                         .device = options->device,
                         .areas = areas,
                         .audioFrequency = settings.audioPlayFrequency});
  App app(window.engine(), settings, std::random_device()());
  wireGame(app);
  if (services) app.scope.every(LocalServices::kWatchInterval, [&] { services->takeOver(); });
  window.run();
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "quillori: {}\n", error.what());
  return 1;
}
