/*
 * Turns the touches on a node into the behaviour of a button: its look, the phases for `onTouch`,
 * and `onRelease` for a touch that ends on it. follow() decides whether a touch counts, updates
 * the state and the look, and only then calls out. refresh() derives picture and colour from the
 * state, so it has to follow a change of either. A Button is a handle that looks its node up on
 * each call; without one, setters do nothing and enabled() is false.
 */
#include "engine/widgets/Button.hpp"

#include <string>
#include <utility>

#include "engine/core/Shapes.hpp"
#include "engine/widgets/Widget.hpp"

namespace quillori::engine {
namespace {

constexpr Color kDarkened{0.78, 0.78, 0.78};
/// How far the finger may slip off a button that it has pressed.
constexpr float kSlack = 6;

class ButtonNode : public Node {
 public:
  ButtonNode(Engine& engine, ButtonOptions options)
      : Node(engine),
        picture_(options.picture),
        pressedPicture_(options.pressedPicture),
        disabledPicture_(options.disabledPicture),
        size_(options.size),
        onTouch_(std::move(options.onTouch)),
        onRelease_(std::move(options.onRelease)) {}

  void build(const Group& self) {
    if (picture_.empty()) {
      // Without a picture face_ stays empty, and refresh() tints the whole group instead.
      addNode<SizedNode>(self, {}, size_);
    } else {
      face_ = self.addImage(picture_, size_);
    }
    listener = [this](const Touch& touch) { follow(touch); };
  }

  bool enabled() const { return enabled_; }

  void setEnabled(bool enabled) {
    enabled_ = enabled;
    // The pressed look goes at once, but a touch under way is still followed: `onTouch` gets its
    // later phases, and its end as `Cancelled`.
    pressed_ = pressed_ && enabled;
    refresh();
  }

  void setPictures(std::string_view picture, std::string_view pressedPicture) {
    picture_ = picture;
    pressedPicture_ = pressedPicture;
    refresh();
  }

 private:
  void follow(Touch touch) {
    // Settled when the touch begins, so a button that is enabled under a resting finger does not
    // pick that touch up.
    if (touch.phase == Phase::Began) following_ = enabled_;
    if (!following_) return;

    const bool onButton = enabled_ && touch.position && holds(*touch.position, touch.travel());
    // The last phase of a touch ends both the following and the pressed look.
    following_ = touch.phase == Phase::Began || touch.phase == Phase::Moved;
    pressed_ = following_ && onButton;
    refresh();

    if (touch.phase == Phase::Ended && !onButton) touch.phase = Phase::Cancelled;
    if (onTouch_) onTouch_(touch);
    // Asked only after `onTouch`, which may have removed the button or stopped its input.
    if (touch.phase == Phase::Ended && onRelease_ && !removed() && takesInput()) onRelease_();
  }

  /// A finger that has stayed put counts too: it may be on a caption that sticks out, or the button has
  /// moved.
  bool holds(Point finger, Point travel) const {
    // The box is in the button's own coordinates, centred on the origin: a button of 100 by 40 is
    // held within 112 by 52.
    const Box area = Box::around({}, {size_.width + 2 * kSlack, size_.height + 2 * kSlack});
    return std::hypot(travel.x, travel.y) <= kSlack || area.contains(toContent().inverse().apply(finger));
  }

  const std::string& currentPicture() const {
    if (!enabled_ && !disabledPicture_.empty()) return disabledPicture_;
    return pressed_ && !pressedPicture_.empty() ? pressedPicture_ : picture_;
  }

  void refresh() {
    if (face_.picture() != currentPicture()) face_.setPicture(currentPicture());
    const bool darkened = pressed_ && pressedPicture_.empty();
    // The colour is set only when the darkening changes, not on each move of the finger.
    if (darkened == std::exchange(darkened_, darkened)) return;
    (face_ ? Object(face_) : Object(weak_from_this())).setColor(darkened ? kDarkened : kWhite);
  }

  std::string picture_;
  std::string pressedPicture_;
  std::string disabledPicture_;
  Size size_;
  TouchListener onTouch_;
  std::function<void()> onRelease_;
  Image face_;
  bool enabled_ = true;
  bool following_ = false;
  bool pressed_ = false;
  bool darkened_ = false;
};

}  // namespace

Button Button::create(const Group& parent, ButtonOptions options, const Placement& at) {
  return addWidget<Button, ButtonNode>(parent, at, std::move(options));
}

bool Button::enabled() const {
  const auto button = nodeAs<ButtonNode>(*this);
  return button && button->enabled();
}

void Button::setEnabled(bool enabled) const {
  if (const auto button = nodeAs<ButtonNode>(*this)) button->setEnabled(enabled);
}

void Button::setPictures(std::string_view picture, std::string_view pressedPicture) const {
  if (const auto button = nodeAs<ButtonNode>(*this)) button->setPictures(picture, pressedPicture);
}

}  // namespace quillori::engine
