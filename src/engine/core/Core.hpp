#pragma once

#include <cstdint>
#include <memory>

#include "engine/Engine.hpp"
#include "engine/core/Dialogs.hpp"
#include "engine/core/Dispatcher.hpp"
#include "engine/core/Finger.hpp"
#include "engine/core/Keyboard.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/draw/Canvas.hpp"
#include "engine/draw/Fonts.hpp"
#include "engine/draw/Pictures.hpp"

namespace quillori::engine {

/// The parts of an engine, for the engine's own code, its hosts and its tests. Applications need none of it.
struct Core {
  explicit Core(Engine& engine);

  /// Nodes reach the core through the engine, so they are made after the core's construction and removed
  /// before its destruction.
  void buildLayers();
  void shutDown();

  /// Where the engine draws: the window's canvas, or else one without a display, made at its first use.
  Canvas& canvas();
  /// How many of the window's pixels a unit of the screen takes: the screen is drawn as large as fits.
  float displayPixelsPerUnit();
  /// Draws the screen into the canvas's window, as large as fits, and clears `dirty`. Does not present it.
  void drawScreen();
  /// Draws the whole screen, alerts included, into memory.
  Bitmap capture(float pixelsPerUnit);

  Engine& engine;
  /// Set by the window before anything is drawn. Declared first, since textures must go before their
  /// renderer.
  std::unique_ptr<Canvas> ownCanvas;
  /// Something has changed since the screen was last drawn.
  bool dirty = true;
  /// How many times the screen has been drawn.
  std::uint64_t frames = 0;
  /// In the last frame, whatever came wholly before this place in the order of drawing lay under an opaque
  /// picture or rectangle that filled the screen. 0 when nothing did.
  int coveredBelow = 0;
  /// How many nodes exist.
  int nodeCount = 0;
  Fonts fonts;
  Pictures pictures;
  Dispatcher dispatcher;
  Scheduler scheduler;
  std::shared_ptr<Node> root;
  Group stage;
  Group sheets;
  Finger finger;
  Keyboard keyboard;
  std::unique_ptr<Dialogs> dialogs;
};

}  // namespace quillori::engine
