/*
 * Scrolls content inside a clipped view, by finger, wheel or call. The offset is the content's
 * position along the axis: 0 at the start, negative further on, down to endOffset(). A touch goes
 * through follow() to grab(), dragTo() and letGo(), which may lead to a glide or a spring back.
 * Changes of offset pass through moveTo(), which also shows the bar and tells `onScroll`. A new
 * motion or drag calls stop() first, so only one motion runs at a time.
 */
#include "engine/widgets/ScrollNode.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/core/Shapes.hpp"

namespace quillori::engine {
namespace {

/// A view takes over a touch that has moved further than this along it.
constexpr float kTakeOverDistance = 10;
constexpr float kLeastFlingSpeed = 50;
constexpr float kLeastCatchSpeed = 60;
constexpr Duration kWheelTime = 160ms;

constexpr Color kBarColor{0.15, 0.08, 0.05, 0.5};
constexpr float kBarThickness = 3;
constexpr float kBarInset = 2;
constexpr float kShortestBar = 12;

}  // namespace

ScrollNode::ScrollNode(Engine& engine, ScrollOptions options)
    : Node(engine), options_(std::move(options)), scope_(engine) {}

void ScrollNode::build(const Group& self) {
  backing_ = Object(addNode<SizedNode>(self, {.anchor = kTopLeft}, Size{}));
  content_ = self.addGroup();
  // Added after the content so as to lie in front of it. It is hidden except during a fast glide,
  // when a touch should stop the content rather than press something on it.
  catcher_ = Object(addNode<SizedNode>(self, {.anchor = kTopLeft, .visible = false}, Size{}));
  bar_ = self.addRoundedRect({kBarThickness, kBarThickness}, kBarThickness / 2, kBarColor,
                             {.anchor = kTopLeft, .alpha = 0});
  listener = [this](const Touch& touch) { follow(touch); };
  setViewSize(options_.size);
}

float ScrollNode::endOffset() const {
  float length = length_.value_or(0);
  if (const auto content = content_.node(); content && !length_) {
    const Box box = content->extent({}).value_or(Box{});
    length = along({box.right, box.bottom});
  }
  // Content of 500 in a view of 300 without padding can go to -200; content shorter than the view
  // stays at 0.
  return std::min(viewLength() - length - options_.endPadding, 0.f);
}

void ScrollNode::scrollTo(float target, Duration time, std::function<void()> onComplete) {
  stop();
  if (time > 0ms) {
    const auto step = [this, from = offset(), target](float done) { moveTo(std::lerp(from, target, done)); };
    motion_ = scope_.transition(
        content_,
        {.time = time, .easing = Easing::OutCubic, .onProgress = step, .onComplete = std::move(onComplete)});
    return;
  }
  // A jump during a drag shifts the origin along, so that the next dragTo() goes on from the new
  // place. It must precede moveTo(), as it needs the old offset.
  if (drag_) drag_->origin -= target - offset();
  moveTo(target);
  if (onComplete) onComplete();
}

void ScrollNode::setScrollLength(std::optional<float> length) {
  length_ = length;
  settle();
}

void ScrollNode::setViewSize(Size size) {
  options_.size = size;
  clip = Box{0, 0, size.width, size.height};
  backing_.setSize(size);
  catcher_.setSize(size);
  settle();
}

bool ScrollNode::wantsTouch(const Touch& touch) {
  if (locked_ || !touch.position) return false;
  const float travel = fingerAt(*touch.position) - fingerAt(touch.start);
  if (std::abs(travel) <= kTakeOverDistance) return false;
  // The drag starts where the threshold was crossed, so the content does not leap: a touch from
  // 100 to 115 is taken at 110 and moves it by 5.
  takenAt_ = fingerAt(touch.start) + std::copysign(kTakeOverDistance, travel);
  return true;
}

// Lets a sideways view leave the upright wheel to a view around it.
bool ScrollNode::insideAnotherView() const {
  for (const Node* node = parent(); node; node = node->parent()) {
    if (dynamic_cast<const ScrollNode*>(node)) return true;
  }
  return false;
}

bool ScrollNode::wheel(Point distance) {
  // Most mice have no sideways wheel.
  const float step = along(distance) != 0 || vertical() || insideAnotherView() ? along(distance) : distance.y;
  if (locked_ || drag_ || step == 0) return false;

  // Quick steps add up from the target and not from the present place: on the way to -100, a step
  // of -30 aims at -130.
  const float wanted = (motion_.active() ? wheelTarget_.value_or(offset()) : offset()) + step;
  const float target = withinLimits(wanted);
  if (target != offset()) {
    scrollTo(target, kWheelTime, {});
    // Set after scrollTo(), whose stop() clears it.
    wheelTarget_ = target;
  }
  if (wanted != target) report(wanted > target ? Limit::Start : Limit::End);
  return true;
}

void ScrollNode::follow(const Touch& touch) {
  // Good for one touch event only, so it is taken out at once.
  const std::optional<float> takenAt = std::exchange(takenAt_, std::nullopt);
  const float finger = fingerAt(touch.position.value_or(touch.start));
  const auto tell = [&](Phase phase) {
    if (options_.onTouch && !removed()) options_.onTouch({phase, touch.position, touch.start, touch.id});
  };

  // A touch that was taken over midway has no drag yet. It is grabbed first, and `onTouch` gets a
  // `Began` before the phase itself.
  if (touch.phase == Phase::Began || !drag_) {
    if (locked_) return;
    grab(takenAt.value_or(finger));
    tell(Phase::Began);
    // The drag is checked again because `onTouch` has just run.
    if (touch.phase == Phase::Began || !drag_) return;
  }
  const bool follows = touch.position && touch.phase != Phase::Cancelled && !locked_;
  if (follows) dragTo(finger);
  // Once the drag has a direction, a view around this one must leave it alone.
  keepsTouches =
      touch.phase == Phase::Moved && (keepsTouches || std::abs(along(touch.travel())) > kTakeOverDistance);
  // A cancelled touch lets go at speed 0 and so starts no glide.
  if (touch.phase != Phase::Moved && drag_) letGo(follows ? drag_->speedometer.speed() : 0);
  tell(touch.phase);
}

void ScrollNode::grab(float finger) {
  stop();
  const float limit = withinLimits(offset());
  // Content caught beyond a limit must not jump: pullBehind() gives the pull that belongs to this
  // overshoot, and dragTo() applies the resistance to it again.
  drag_ = Drag{.origin = finger - limit - pullBehind(offset() - limit, viewLength())};
  drag_->speedometer.record(engine().now(), finger);
}

void ScrollNode::dragTo(float finger) {
  drag_->speedometer.record(engine().now(), finger);
  const float wanted = finger - drag_->origin;
  const float limit = withinLimits(wanted);
  moveTo(options_.bounce ? limit + resistedPull(wanted - limit, viewLength()) : limit);
}

void ScrollNode::letGo(float speed) {
  drag_.reset();
  // A callback during the drag may have removed the view or started a scroll, which is then left
  // to run.
  if (removed() || motion_.active()) return;
  const float beyond = offset() - withinLimits(offset());
  if (beyond != 0) {
    // The spring starts before the listener is told, so a scroll that the listener starts replaces
    // it.
    springBack(0);
    report(beyond > 0 ? Limit::Start : Limit::End);
  } else if (std::abs(speed) >= kLeastFlingSpeed) {
    glide(speed);
  }
}

void ScrollNode::glide(float speed) {
  const Glide glide(speed, options_.friction);
  const float from = offset();
  // Where friction alone would end the glide. From -150 with a free end at 60, the target becomes
  // 0, and the glide lasts only until 150 are covered.
  const float free = from + glide.distanceAt(glide.duration());
  const float target = withinLimits(free);
  const float seconds = target == free ? glide.duration() : glide.timeToCover(target - from);

  const auto step = [=, this](float time) {
    catcher_.setVisible(std::abs(glide.speedAt(time)) >= kLeastCatchSpeed);
    // The last step sets the target itself, free of rounding.
    moveTo(time < seconds ? from + glide.distanceAt(time) : target);
  };
  animate(seconds, step, [=, this] {
    // settle() does nothing during a motion, so this one has to be ended first.
    stop();
    // The content may have grown or shrunk on the way.
    if (target == free) return settle();
    // The speed left at the limit carries the content past it before it returns.
    if (options_.bounce) springBack(glide.speedAt(seconds));
    report(speed > 0 ? Limit::Start : Limit::End);
  });
}

void ScrollNode::springBack(float speed) {
  const float limit = withinLimits(offset());
  const float distance = offset() - limit;
  animate(kSpringTime, [=, this](float time) { moveTo(limit + springAt(time, distance, speed)); }, {});
}

void ScrollNode::animate(float seconds, std::function<void(float)> step, std::function<void()> onComplete) {
  stop();
  // Progress from 0 to 1 is turned back into seconds for `step`. The time is rounded up, so a very
  // short motion does not become one of no length.
  motion_ =
      scope_.transition(content_, {.time = std::chrono::ceil<Duration>(std::chrono::duration<float>(seconds)),
                                   .onProgress = [=](float done) { step(done * seconds); },
                                   .onComplete = std::move(onComplete)});
}

void ScrollNode::stop() {
  motion_.cancel();
  wheelTarget_.reset();
  catcher_.setVisible(false);
}

/// Brings content that has become too short for its offset back into view.
void ScrollNode::settle() {
  if (!drag_ && !motion_.active() && offset() < endOffset()) moveTo(endOffset());
}

void ScrollNode::moveTo(float target) {
  if (target == offset()) return;
  vertical() ? content_.setY(target) : content_.setX(target);
  if (options_.showBar) showBar();
  // Comes last, when offset and bar are up to date, since the listener may scroll again.
  if (options_.onScroll && takesInput()) options_.onScroll(target);
}

void ScrollNode::showBar() {
  const float range = -endOffset();
  // Nothing to scroll means no bar, and it keeps the division by `range` below from being one by
  // 0.
  if (range == 0) return;
  const float track = viewLength() - 2 * kBarInset;
  const float squeeze = std::abs(offset() - std::clamp(offset(), -range, 0.f));
  // The bar's share of the track is the view's share of the content: 300 of 500 gives 177.6 of
  // 296. Pulling 20 beyond a limit shortens it to 157.6.
  const float length = std::max(track * viewLength() / (viewLength() + range) - squeeze, kShortestBar);
  const float start = kBarInset + (track - length) * std::clamp(-offset() / range, 0.f, 1.f);
  const float edge = (vertical() ? options_.size.width : options_.size.height) - kBarInset - kBarThickness;

  bar_.setSize(vertical() ? Size{kBarThickness, length} : Size{length, kBarThickness});
  bar_.setPosition(vertical() ? Point{edge, start} : Point{start, edge});
  bar_.setAlpha(1);
  barFade_.cancel();
  barFade_ = scope_.transition(bar_, {.alpha = 0, .time = 250ms, .delay = 500ms});
}

void ScrollNode::report(Limit limit) {
  if (options_.onLimit && !removed() && takesInput()) options_.onLimit(limit);
}

}  // namespace quillori::engine
