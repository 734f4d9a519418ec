/*
 * Sets the frames of two sides beside each other: BareLoop makes its textures once and then only
 * copies them, while the free functions give an engine an offscreen canvas of equal size and have
 * it draw its own screen. Both sides end a frame by reading back a pixel, so that the time covers
 * the drawing and not just the queueing of it. medianFrameTimes takes the frames as plain
 * callables and knows nothing of either side.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Core.hpp"

// The yardstick of the drawing benchmarks: 150 cards with a letter each, drawn with nothing but SDL.
namespace quillori::bench {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 1140;
inline constexpr int kCards = 150;
inline constexpr engine::Size kCardSize{44, 60};
inline constexpr float kLetterSize = 28;
inline constexpr const char* kCardPicture = "images/12ingame/obj_cardfront.png";

/// In content units, of which the window has 320 by 570.
constexpr engine::Point cardPosition(int card) {
  // Ten cards to a row, by whole-number remainder and division before the scaling: card 37 is in
  // column 7 of row 3, so at 232.5, 142.5. The steps are smaller than a card, so neighbours
  // overlap.
  return {26.f + card % 10 * 29.5f, 36.f + card / 10 * 35.5f};
}
// After Z the letters start again: card 26 is an A like card 0.
inline std::string cardLetter(int card) {
  return {static_cast<char>('A' + card % 26)};
}

/// Gives an engine a window of the yardstick's size.
inline void openWindow(engine::Engine& engine) {
  engine.core().ownCanvas = engine::Canvas::offscreen(kWidth, kHeight);
}

/// Waits until the graphics card has really drawn the frame.
inline void finishFrame(SDL_Renderer* renderer) {
  // SDL must carry out all queued drawing before it can hand back a pixel, so even one is enough
  // to wait for the whole frame.
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

inline void drawFrame(engine::Engine& engine) {
  engine.core().drawScreen();
  finishFrame(engine.core().canvas().renderer());
}

class BareLoop {
 public:
  explicit BareLoop(const std::filesystem::path& resources) {
    TTF_Init();
    // The canvas has two pixels to a content unit, so the font is opened at 56 and the letters are
    // later copied at their own size, unscaled.
    TTF_Font* const font = TTF_OpenFont((resources / "fonts/Bold.ttf").c_str(), 2 * kLetterSize);
    card_.reset(IMG_LoadTexture(renderer(), (resources / kCardPicture).c_str()));
    SDL_SetTextureScaleMode(card_.get(), SDL_ScaleModeLinear);
    for (int card = 0; card < kCards; ++card) {
      const engine::SdlPtr<SDL_Surface> letter(
          TTF_RenderUTF8_Blended(font, cardLetter(card).c_str(), {0, 0, 0, 255}));
      letters_.emplace_back(SDL_CreateTextureFromSurface(renderer(), letter.get()));
    }
    TTF_CloseFont(font);
    TTF_Quit();
  }

  void drawFrame() {
    SDL_RenderClear(renderer());
    for (int card = 0; card < kCards; ++card) {
      int width = 0;
      int height = 0;
      SDL_QueryTexture(letters_[card].get(), nullptr, nullptr, &width, &height);
      // Card 0 has its centre at 26, 36 in content units, so at pixel 52, 72; at 88 by 120 pixels
      // its corner falls on 8, 12.
      copy(card_.get(), cardPosition(card) * 2, 2 * kCardSize.width, 2 * kCardSize.height);
      copy(letters_[card].get(), cardPosition(card) * 2, width, height);
    }
    finishFrame(renderer());
  }

 private:
  SDL_Renderer* renderer() const { return window_->renderer(); }

  void copy(SDL_Texture* texture, engine::Point centre, float width, float height) {
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    SDL_RenderCopyF(renderer(), texture, nullptr, &target);
  }

  // Declared before the textures, so that it exists when the constructor asks for the renderer,
  // and outlives the textures, which belong to that renderer.
  std::unique_ptr<engine::Canvas> window_ = engine::Canvas::offscreen(kWidth, kHeight);
  engine::SdlPtr<SDL_Texture> card_;
  std::vector<engine::SdlPtr<SDL_Texture>> letters_;
};

/// The median time of each kind of frame, in milliseconds. They take turns, so that a busy machine slows all
/// alike.
inline std::vector<double> medianFrameTimes(const std::vector<std::function<void()>>& frames) {
  constexpr int kRounds = 30;
  constexpr int kFramesInARow = 10;
  std::vector<std::vector<double>> times(frames.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t kind = 0; kind < frames.size(); ++kind) {
      for (int frame = 0; frame < kFramesInARow; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        frames[kind]();
        times[kind].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
    }
  }
  std::vector<double> medians;
  for (auto& kind : times) {
    std::ranges::sort(kind);
    // Of 300 sorted times this takes the one at index 150, the upper of the middle two. The
    // medians keep the order of `frames`.
    medians.push_back(kind[kind.size() / 2]);
  }
  return medians;
}

}  // namespace quillori::bench
