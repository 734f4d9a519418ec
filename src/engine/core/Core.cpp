#include "engine/core/Core.hpp"

namespace quillori::engine {
namespace {

/// A screen that has closed keeps no picture that nothing else shows: reopened, it decodes them again as it
/// is first drawn, which costs a frame and no handler.
constexpr std::size_t kSparePictureBytes = 0;

}  // namespace

Core::Core(Engine& engine)
    : engine(engine),
      fonts(engine.areas().resources),
      pictures(engine.areas().resources),
      scheduler(dispatcher),
      finger(root, dispatcher) {}

void Core::buildLayers() {
  root = std::make_shared<Node>(engine);
  const Group layers(root);
  stage = layers.addGroup();
  const Group indicator = layers.addGroup();
  sheets = layers.addGroup();
  dialogs = std::make_unique<Dialogs>(engine, layers.addGroup(), indicator);
}

void Core::shutDown() {
  dispatcher.release();
  dialogs.reset();
  root->remove();
  root.reset();
  scheduler.clear();
  dispatcher.release();
}

Canvas& Core::canvas() {
  if (!ownCanvas) ownCanvas = Canvas::offscreen();
  return *ownCanvas;
}

float Core::displayPixelsPerUnit() {
  const Box area = engine.device().screenBox();
  const Size window = canvas().size();
  return std::min(window.width / area.width(), window.height / area.height());
}

void Core::drawScreen() {
  const Box area = engine.device().screenBox();
  const Size window = canvas().size();
  const float scale = displayPixelsPerUnit();
  const Point centre{window.width / 2, window.height / 2};
  // Cleared first: a text that is still settling on its scale asks for another frame while it is drawn, and
  // no cover hides such a change.
  dirty = false;
  coveredBelow = 0;
  ++frames;
  coveredBelow = canvas().drawToWindow(
      *root, area, Box::around(centre, {area.width() * scale, area.height() * scale}), frames);
  pictures.dropUnusedHalvings(frames);
  pictures.trim(kSparePictureBytes);
}

Bitmap Core::capture(float pixelsPerUnit) {
  return canvas().drawToBitmap(*root, engine.device().screenBox(), pixelsPerUnit);
}

}  // namespace quillori::engine
