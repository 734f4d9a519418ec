/*
 * Queues alerts and shows them one at a time, with an activity indicator that comes and goes
 * independently. An alert moves from the waiting queue to the screen in presentNext(), and leaves
 * it through answer(), for a button or key, or withdraw(), when its task is cancelled. Both clear
 * the screen before they present the next one. Alerts and indicator have a scope each, so closing
 * one leaves the other alone.
 */
#include "engine/core/Dialogs.hpp"

#include <algorithm>
#include <deque>

#include "engine/Scope.hpp"
#include "engine/core/AlertPanel.hpp"
#include "engine/core/Core.hpp"

namespace quillori::engine {
namespace {

constexpr Color kAlertShade = Color::hex(0x140A06, 0.55);
constexpr Color kSpinnerShade = Color::hex(0x140A06, 0.2);
constexpr Color kSpinnerPlate = Color::hex(0x24130D, 0.8);
constexpr int kSpokes = 12;
constexpr float kSpokeAngle = 360.f / kSpokes;
constexpr Duration kSpokeTime = 80ms;

// Owned by the queue or by `shown`; the task given to the caller holds it only weakly.
struct PendingAlert : Job {
  Alert alert;
};

/// A group at the centre of the screen, on a shade that covers all of it and takes every touch.
Group addCover(Scope& scope, const Group& layer, Color shade) {
  const Box screen = scope.engine().device().screenBox();
  const Group cover = scope.group(layer, {.x = screen.centre().x, .y = screen.centre().y});
  cover.addRect(screen.size(), shade).blockTouches();
  return cover;
}

void addSpinner(Scope& scope, const Group& parent) {
  parent.addRoundedRect({68, 68}, 14, kSpinnerPlate);
  const Group wheel = parent.addGroup();
  for (int spoke = 1; spoke <= kSpokes; ++spoke) {
    // The spokes stand 30 degrees apart and brighten from an alpha of about 0.22 to 1 at the last,
    // which points straight up.
    wheel.addGroup({.rotation = spoke * kSpokeAngle, .alpha = 0.15f + 0.85f * spoke / kSpokes})
        .addRoundedRect({3.2, 10}, 1.6, kWhite, {.y = -14});
  }
  // Each step turns the wheel by exactly one spoke, so a full round takes 12 * 80 = 960 ms.
  scope.every(kSpokeTime, [wheel] { wheel.setRotation(std::fmod(wheel.rotation() + kSpokeAngle, 360.f)); });
}

}  // namespace

struct Dialogs::State {
  State(Engine& engine, Group alertLayer, Group indicatorLayer)
      : engine(engine),
        alertLayer(alertLayer),
        indicatorLayer(indicatorLayer),
        alertScope(engine),
        spinnerScope(engine) {}

  void presentNext() {
    if (shown || waiting.empty()) return;
    shown = waiting.front();
    waiting.pop_front();
    addAlertPanel(alertScope, addCover(alertScope, alertLayer, kAlertShade), shown->alert,
                  [this](int button) { answer(button); });
    // A touched object would otherwise keep its focus under the cover. `shown` is already set, so
    // a listener that answers this with another alert only queues it.
    engine.cancelTouch();
  }

  void dismiss() {
    shown.reset();
    alertScope.close();
  }

  void answer(int button) {
    // Keeps the alert and its handler alive after dismiss() lets go of them.
    const auto answered = shown;
    // Set before the handler runs, so cancelling the alert's task from inside it does nothing.
    answered->over = true;
    dismiss();
    // The handler may show another alert. With B waiting, a new C joins the queue behind it and B
    // appears at once; the presentNext() below then finds it up and does nothing.
    if (answered->alert.onClose) engine.core().dispatcher.run([&] { answered->alert.onClose(button); });
    presentNext();
  }

  void withdraw(const PendingAlert* alert) {
    std::erase_if(waiting, [&](const auto& other) { return other.get() == alert; });
    if (shown.get() != alert) return;
    dismiss();
    presentNext();
  }

  Engine& engine;
  Group alertLayer;
  Group indicatorLayer;
  std::shared_ptr<PendingAlert> shown;
  std::deque<std::shared_ptr<PendingAlert>> waiting;
  Scope alertScope;
  Scope spinnerScope;
  // Also tells whether the indicator is up. Nothing resets it, so it has to test false once its
  // scope has closed.
  Group spinner;
};

Dialogs::Dialogs(Engine& engine, Group alertLayer, Group indicatorLayer)
    : state_(std::make_unique<State>(engine, alertLayer, indicatorLayer)) {}

Dialogs::~Dialogs() = default;

Task Dialogs::show(Alert alert) {
  const auto pending = std::make_shared<PendingAlert>();
  pending->alert = std::move(alert);
  // The job is captured as a plain pointer, since a shared one stored inside it would keep it
  // alive for good.
  pending->onCancel = [state = state_.get(), alert = pending.get()] { state->withdraw(alert); };
  state_->waiting.push_back(pending);
  state_->presentNext();
  return Task(pending);
}

const Alert* Dialogs::current() const {
  return state_->shown ? &state_->shown->alert : nullptr;
}

bool Dialogs::press(Key key) {
  const Alert* alert = current();
  if (!alert) return false;
  // An alert without buttons swallows the key, as there is no index to answer with.
  if (key == Key::Back && !alert->buttons.empty()) {
    state_->answer(alert->cancelIndex());
  } else if (key == Key::Enter && alert->buttons.size() == 1) {
    state_->answer(0);
  }
  return true;
}

void Dialogs::setActivityIndicator(bool shown) {
  if (shown == activityIndicator()) return;
  state_->spinnerScope.close();
  if (!shown) return;
  state_->spinner = addCover(state_->spinnerScope, state_->indicatorLayer, kSpinnerShade);
  state_->spinner.setId("activityIndicator");
  addSpinner(state_->spinnerScope, state_->spinner);
}

bool Dialogs::activityIndicator() const {
  return static_cast<bool>(state_->spinner);
}

}  // namespace quillori::engine
