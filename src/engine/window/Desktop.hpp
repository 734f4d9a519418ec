#pragma once

#include <string>

#include "engine/Window.hpp"
#include "engine/draw/Sdl.hpp"

namespace quillori::engine {

/// A resizable window in the device's shape, as tall as suits the display. Throws std::runtime_error when
/// there is none to be had.
SdlPtr<SDL_Window> openWindow(const WindowOptions& options);

/// The time between two pictures on the display that the window is on.
Duration refreshInterval(SDL_Window* window);

/// The country of the user's locale, or empty.
std::string localeCountry();
/// The first preferred language, with its country where it has one, in lower case: "nl-nl", "en".
std::string localeLanguage();

}  // namespace quillori::engine
