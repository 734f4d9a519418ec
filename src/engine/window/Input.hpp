#pragma once

#include "engine/Engine.hpp"

union SDL_Event;
struct SDL_Window;

namespace quillori::engine {

/// Turns the desktop's mouse and keyboard into the device's finger and keys.
class Input {
 public:
  Input(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}

  /// Ignores the events that are no input.
  void handle(const SDL_Event& event);

 private:
  Point toContent(int x, int y) const;
  void press(const SDL_Event& event);
  void turnWheel(const SDL_Event& event);
  void paste();

  Engine& engine_;
  SDL_Window* window_;
};

}  // namespace quillori::engine
