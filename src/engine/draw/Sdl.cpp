/*
 * Ties SDL's objects and subsystems to C++ lifetimes, so that an owning pointer or a scoped object
 * releases them, and turns SDL's failures into exceptions.
 */
#include "engine/draw/Sdl.hpp"

#include <stdexcept>
#include <string>

#include <SDL.h>

namespace quillori::engine {

void SdlDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}
void SdlDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}
void SdlDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}
void SdlDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags) {
  // A constructor that throws gets no destructor call, so a failed start is not followed by a
  // quit.
  if (SDL_InitSubSystem(flags) != 0) throwSdlError("Cannot start SDL");
}

SdlSubsystem::~SdlSubsystem() {
  SDL_QuitSubSystem(flags_);
}

void throwSdlError(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace quillori::engine
