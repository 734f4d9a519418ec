/*
 * Translates SDL events into calls on the engine: the left mouse button becomes a touch, the wheel
 * a scroll, and the keyboard gives keys and typed text. handle() sorts events by type, and mouse
 * positions go through toContent() on their way from window coordinates to content units. Pasted
 * text reaches the engine by the same call as text from SDL_TEXTINPUT. Nothing is remembered
 * between events, so each motion event itself has to say whether the button is held.
 */
#include "engine/window/Input.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include <SDL.h>

namespace quillori::engine {
namespace {

/// Content units for one notch of the wheel.
constexpr float kWheelStep = 56;

struct KeyBinding {
  SDL_Keycode code;
  Key key;
  /// Whether holding it down repeats it. A held Escape would back out of every screen.
  bool repeats = true;
};

constexpr KeyBinding kKeys[] = {
    {SDLK_ESCAPE, Key::Back, false},
    {SDLK_AC_BACK, Key::Back, false},
    {SDLK_RETURN, Key::Enter, false},
    {SDLK_KP_ENTER, Key::Enter, false},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
};

bool isPaste(const SDL_Keysym& key) {
  return (key.sym == SDLK_v && key.mod & (KMOD_CTRL | KMOD_GUI)) ||
         (key.sym == SDLK_INSERT && key.mod & KMOD_SHIFT);
}

}  // namespace

void Input::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Only the start of a touch has to lie on the screen. Moves and releases are passed on from
      // anywhere, so a drag that runs off the edge still gets its end.
      if (const Point at = toContent(event.button.x, event.button.y);
          event.button.button == SDL_BUTTON_LEFT && engine_.device().screenBox().contains(at)) {
        engine_.touch(Phase::Began, at);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK)
        engine_.touch(Phase::Moved, toContent(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        engine_.touch(Phase::Ended, toContent(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: turnWheel(event); break;
    case SDL_KEYDOWN: press(event); break;
    case SDL_TEXTINPUT: engine_.type(event.text.text); break;
    default: break;
  }
}

/// The screen is drawn as large as fits, in the middle of the window.
Point Input::toContent(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const Box screen = engine_.device().screenBox();
  // The smaller ratio is the one at which both sides fit. A 400 by 800 screen in a window of 1000
  // by 800 gets min(2.5, 1) = 1, so x = 300, which is 200 left of the window's middle, falls on
  // the screen's left edge.
  const float scale = std::min(width / screen.width(), height / screen.height());
  return screen.centre() + Point{x - width / 2.f, y - height / 2.f} * (1 / scale);
}

void Input::press(const SDL_Event& event) {
  if (isPaste(event.key.keysym)) return paste();
  const auto binding = std::ranges::find(kKeys, event.key.keysym.sym, &KeyBinding::code);
  // A key without a binding is dropped here; the characters it may produce arrive as
  // SDL_TEXTINPUT.
  if (binding != std::end(kKeys) && (binding->repeats || !event.key.repeat)) engine_.key(binding->key);
}

void Input::turnWheel(const SDL_Event& event) {
  // SDL counts the wheel positive to the right and away from the user. With x negated, left and up
  // are both positive, so the swap under Shift turns one notch up into one notch left, 56 units.
  Point notches{-event.wheel.preciseX, event.wheel.preciseY};
  if (SDL_GetModState() & KMOD_SHIFT) std::swap(notches.x, notches.y);
  engine_.wheel(toContent(event.wheel.mouseX, event.wheel.mouseY), notches * kWheelStep);
}

void Input::paste() {
  // SDL allocates this text, and it has to be given back with SDL_free, not delete.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  if (text) engine_.type(text.get());
}

}  // namespace quillori::engine
