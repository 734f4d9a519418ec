/*
 * Shows the help as a pop-up that grows from the lower edge, lets the player leaf through its
 * pages, and shrinks back before closing its scope. The pages hang side by side in one strip, and
 * `page_` decides where it rests; swipes and arrows both end in `turnPage`, which moves the strip
 * and updates the marks. While the pop-up rises or sinks it is unsettled and ignores requests to
 * close.
 */
#include "app/HelpPages.hpp"

#include <algorithm>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HelpFigures.hpp"
#include "app/Lifecycle.hpp"
#include "app/Motion.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Social.hpp"
#include "data/Texts.hpp"
#include "data/layout/HeaderBar.hpp"
#include "data/layout/TablePanels.hpp"

namespace quillori {
namespace {

using namespace data::TABLE;

constexpr int kLastPage = HELP.size() - 1;
constexpr float kShadeAlpha = 0.8F;

// Spreads the dots evenly about the middle: with five pages, page 0 stands 2 * 1.3 badge widths to
// the left and page 2 at 0.
engine::Placement dotPlace(int page) {
  return {.x = (page - kLastPage / 2.F) * 1.3F * data::HEADERBAR::BCHATBADGE.W, .y = 0.385F * HELP.H};
}

}  // namespace

// The page spacing keeps the neighbours out of view at rest. With a screen 320 wide and pages of
// 300 it is 340, so the next page begins at 190 from the middle, 30 beyond the screen's edge.
HelpPages::HelpPages(engine::Scope& scope, App& app, HelpOptions options)
    : scope_(scope), app_(app), options_(std::move(options)), pageSpacing_(2 * app.metrics.W - HELP.W) {
  const data::Metrics& screen = app.metrics;
  const engine::Group root = scope.group(app.layers.popUps);
  // Over a match the pages are the table's, which answers the back key as ever.
  if (isOverLobby()) {
    app.lifecycle->answerBackKey(scope, root, [this] {
      if (isSettled_ && (!options_.canClose || options_.canClose())) sink();
    });
  } else {
    app.lifecycle->answerBackKey(scope, root);
  }
  if (isOverLobby()) widgets::createShade(app, root, kShadeAlpha).setId("BGHelp");

  helpGroup_ = root.addGroup({.x = screen.HW, .y = screen.H, .scale = kTiny});
  if (!isOverLobby()) {
    // Over a match the background belongs to the moving group and grows with the pages, whereas
    // the lobby's shade stands still behind them. The offset cancels the group's place in the
    // middle of the screen.
    widgets::createBackground(app, helpGroup_.addGroup({.x = -screen.HW, .y = -screen.HH})).setId("BGHelp");
  }
  const engine::Group book = helpGroup_.addGroup({.y = isOverLobby() ? screen.topInset : 0});
  addPages(book);
  addControls(book);
  markPage();

  // `sink` leaves the pop-up marked as moving, so the hold it took is let go here, as is one still
  // held when the scope closes early.
  scope.onClose([this] { hold_.reset(); });
  report();
  rise();
}

void HelpPages::addPages(const engine::Group& parent) {
  const engine::Size size{app_.metrics.W, app_.metrics.H};
  const engine::Group window = parent.addGroup({.id = "scrollHelp"});
  window.setClip(engine::Box::around({}, size));
  window.addRect(size, engine::kBlack, {.alpha = data::kTouchAlpha});
  window.onTouch([this](const engine::Touch& touch) { onSwipe(touch); });

  pages_ = window.addGroup();
  for (int page = 0; page <= kLastPage; ++page) {
    drawHelpPage(pages_.addGroup({.x = page * pageSpacing_}), page, app_.texts().TEXT);
  }
}

void HelpPages::addControls(const engine::Group& parent) {
  for (int page = 0; page <= kLastPage; ++page) {
    widgets::createImage(parent, data::HEADERBAR::BCHATBADGE, dotPlace(page)).setAlpha(0.6F);
  }
  pageMark_ = widgets::createImage(parent, data::HEADERBAR::PAGE, dotPlace(0));
  left_ = addArrow(parent, -1);
  right_ = addArrow(parent, 1);
  widgets::createButton(app_, parent, BTNHELPCLOSE, {.y = 0.465F * HELP.H},
                        {.caption = app_.texts().TEXT.BTNCLOSEACHIEVEMENTS, .onRelease = [this] {
                           if (isSettled_ && (!options_.canClose || options_.canClose())) {
                             sink();
                           }
                         }});
}

HelpPages::Arrow HelpPages::addArrow(const engine::Group& parent, int step) {
  const bool right = step > 0;
  engine::Placement at{.x = step * 0.44F * HELP.W, .id = right ? "btnRightHelp" : "btnLeftHelp"};
  Arrow arrow;
  arrow.live =
      widgets::createButton(app_, parent, BTNARROWHELP, at, {.onRelease = [this, step] { turnPage(step); }});
  at.id = right ? "btnRightHelpGrey" : "btnLeftHelpGrey";
  arrow.grey = widgets::createImage(parent, BTNARROWHELPGREY, at);
  // Keeps a touch on the grey arrow from reaching the swipe window behind it.
  arrow.grey.blockTouches();
  // Mirrored rather than turned, so that the light still comes from above.
  for (const engine::Object& picture : {arrow.live, arrow.grey}) {
    picture.setScale(-step, 1);
  }
  return arrow;
}

void HelpPages::onSwipe(const engine::Touch& touch) {
  switch (touch.phase) {
    case engine::Phase::Began:
      if (isOverLobby()) app_.soundEffects->play(SoundEffects::kPressButton);
      break;
    case engine::Phase::Moved:
      // Stops a slide still under way, which would otherwise pull the strip against the finger.
      scope_.cancel(pages_);
      // The strip follows the finger from the current page's place but not past the first or last
      // page. With a spacing of 340, page 1 rests at -340, and a drag of 100 to the left brings it
      // to -440.
      pages_.setX(std::clamp(touch.travel().x - page_ * pageSpacing_, -kLastPage * pageSpacing_, 0.F));
      break;
    case engine::Phase::Ended: turnPage(touch.travel().x < 0 ? 1 : -1); break;
    case engine::Phase::Cancelled: pages_.setX(-page_ * pageSpacing_); break;
  }
}

// At either end a further step keeps the page, and the slide then only brings a dragged strip back
// to its place. The earlier slide is cancelled first, so quick turns do not compete.
void HelpPages::turnPage(int step) {
  page_ = std::clamp(page_ + step, 0, kLastPage);
  scope_.cancel(pages_);
  scope_.transition(pages_, {.x = -page_ * pageSpacing_, .time = 100ms});
  markPage();
  reportPageTurn();
  if (page_ == kLastPage) app_.sharing->showRatingDialog();
}

// Against the computer a turned page is filed under the screen rather than the player.
void HelpPages::reportPageTurn() {
  if (app_.navigator().state() != GameState::BotMatch) return report();
  Analytics& analytics = *app_.analytics;
  analytics.playerEvent("gameplay:help");
  analytics.logEvent(nameOf(app_.navigator().state()), "gameplay:help", nameOf(app_.navigator().state()));
}

void HelpPages::markPage() {
  pageMark_.setX(dotPlace(page_).x);
  for (const auto& [arrow, end] : {std::pair{left_, 0}, std::pair{right_, kLastPage}}) {
    arrow.live.setVisible(page_ != end);
    arrow.grey.setVisible(page_ == end);
  }
}

void HelpPages::report() {
  app_.analytics->report(isOverLobby() ? "mainscreen:help" : "gameplay:help");
}

// Overshoots to 1.15 and then settles at 1. Over the lobby the wait counts as moving too, so the
// pop-up can first be closed after 1000 + 200 + 100 ms.
void HelpPages::rise() {
  setMoving(true);
  const auto settle = [this] {
    scope_.transition(helpGroup_, {.scale = 1, .time = 100ms, .onComplete = [this] { setMoving(false); }});
  };
  scope_.transition(helpGroup_, {.y = app_.metrics.HH,
                                 .scale = 1.15F,
                                 .time = 200ms,
                                 .delay = isOverLobby() ? 1000ms : 0ms,
                                 .onComplete = settle});
}

// Marked as moving before the first transition, so a second press cannot start it again. The scope
// closes last, once the pages are out of sight.
void HelpPages::sink() {
  setMoving(true);
  const auto down = [this] {
    scope_.transition(helpGroup_, {.y = app_.metrics.H, .scale = kTiny, .time = 200ms, .onComplete = [this] {
                                     scope_.close();
                                   }});
  };
  scope_.transition(helpGroup_, {.scale = 1.05F, .time = 100ms, .onComplete = down});
}

// Takes a hold for as long as a movement lasts, if the options offer one, and releases it by
// overwriting it with null.
void HelpPages::setMoving(bool moving) {
  isSettled_ = !moving;
  hold_ = moving && options_.holdWhileMoving ? options_.holdWhileMoving() : nullptr;
}

}  // namespace quillori
