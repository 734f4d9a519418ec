// Preloaded into a program, writes the steady clock's reading, in nanoseconds, to the file descriptor named
// by QUILLORI_FIRST_FRAME_FD as soon as the program's first frame has been presented.

#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static bool told = false;
  present(renderer);
  if (told) return;
  told = true;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t nanoseconds = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  if (const char* fd = std::getenv("QUILLORI_FIRST_FRAME_FD")) {
    [[maybe_unused]] const auto written = write(std::atoi(fd), &nanoseconds, sizeof nanoseconds);
  }
}
