#pragma once

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace quillori::engine {

struct SdlDeleter {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Window* window) const;
};

template <class Handle>
using SdlPtr = std::unique_ptr<Handle, SdlDeleter>;

/// Keeps SDL subsystems initialised for as long as it lives.
class SdlSubsystem {
 public:
  /// Throws std::runtime_error when they cannot be had.
  explicit SdlSubsystem(std::uint32_t flags);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

 private:
  std::uint32_t flags_;
};

/// Throws std::runtime_error with this text and SDL's reason.
[[noreturn]] void throwSdlError(const char* what);

}  // namespace quillori::engine
