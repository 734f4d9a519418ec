// Opens a window of the game's size, presents one frame and leaves.

#include "BareWindow.hpp"

#include <SDL.h>

using namespace quillori::bench;

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* const window =
      SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBareWindowWidth,
                       kBareWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  // Without a window no renderer is tried, so the one check below covers both failures.
  SDL_Renderer* const renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
  SDL_RenderClear(renderer);
  // Clearing only fills the back buffer; this call puts the frame on the window.
  SDL_RenderPresent(renderer);
  // The renderer goes before the window it draws into.
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
