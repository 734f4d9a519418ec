/*
 * Shows notifications one after another on a strip that slides in from the top. show() queues an
 * item, showNext() takes the oldest, and hide() slides the strip away and calls showNext() once it
 * is gone. isShowing_ is set from the taking of an item until that slide has ended, so two never
 * run at once. A tap, the end of the stay and an item passed over all lead to hide().
 */
#include "lobby/Banner.hpp"

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "base/Utf8.hpp"
#include "data/layout/Overlays.hpp"

namespace quillori {
namespace {

constexpr float kHeight = data::PUSHBANNER.H;
// The strip hangs one kHeight above its group's origin, so 1.4 brings its middle, without a notch,
// to 0.4 of kHeight below the top.
constexpr float kShownY = 1.4F * kHeight;
constexpr float kHiddenY = -kHeight;
constexpr auto kSlide = 500ms;
constexpr auto kStay = 3000ms;

constexpr std::size_t kLongestMessage = 149;
constexpr std::size_t kCutLength = 148;

}  // namespace

// The limits are in bytes, not characters. A message of 149 bytes stays whole; one of 150 is cut
// to at most 148 and then gets " ...".
std::string bannerText(std::string_view message) {
  return message.size() <= kLongestMessage ? std::string(message)
                                           : base::cutToBytes(message, kCutLength) + " ...";
}

Banner::Banner(engine::Scope& scope, App& app) : scope_(scope), app_(app) {
  const data::Metrics& screen = app.metrics;
  // The banner is measured from the top of the safe area, and its wood runs on up under a notch.
  const float top = screen.HH - screen.H / 2 + screen.topInset;
  const engine::Group root = scope.group(app.layers.overlays, {.x = screen.HW, .y = top});
  group_ = root.addGroup({.y = kHiddenY, .visible = false});

  // Taller by the inset, and placed half an inset higher, so its lower edge stays where it is
  // without a notch.
  const float wood = kHeight + screen.topInset;
  engine::Button::create(group_,
                         {.picture = data::PUSHBANNER.IMG,
                          .pressedPicture = data::PUSHBANNER.IMG,
                          .size = {screen.W * 1.5F, wood},
                          .onRelease = [this] { hide(); }},
                         {.y = -kHeight - screen.topInset / 2, .id = "rect_notification"});
  message_ = group_.addText({}, {.size = 16, .embossed = true, .wrapWidth = screen.W - 10, .fitHeight = 50},
                            {.y = -1.04F * kHeight});
}

void Banner::show(std::string message, std::string roomId) {
  waiting_.push_back({std::move(message), std::move(roomId)});
  if (!isShowing_) showNext();
}

void Banner::showNext() {
  if (waiting_.empty()) return;
  const Item item = std::move(waiting_.front());
  waiting_.pop_front();
  isShowing_ = true;
  // The strip is still hidden here, so hide() only leads on to the next item.
  if (isOnScreen(item.roomId)) return hide();

  message_.setText(bannerText(item.message));
  group_.parent().toFront();
  group_.setVisible(true);
  scope_.transition(group_, {.y = kShownY, .time = kSlide});
  // With no target this transition is a timer: it starts after the slide's 500 ms and lasts 3000
  // ms, so the strip leaves after 3.5 seconds.
  scope_.transition(group_, {.time = kStay, .delay = kSlide, .onComplete = [this] { hide(); }});
}

void Banner::hide() {
  // Also stops the timer of the stay, which after a tap would otherwise hide the strip a second
  // time, perhaps during the next item.
  scope_.cancel(group_);
  scope_.transition(group_, {.y = kHiddenY, .time = kSlide, .onComplete = [this] {
                               // Cleared before showNext(), which sets it again if another item
                               // waits.
                               isShowing_ = false;
                               group_.setVisible(false);
                               showNext();
                             }});
}

bool Banner::isOnScreen(const std::string& roomId) const {
  const bool inMatch =
      app_.navigator().state() == GameState::OnlineMatch || app_.navigator().state() == GameState::MatchChat;
  return inMatch && app_.room && app_.room->id == roomId;
}

}  // namespace quillori
