/*
 * Shows the opening menu, from which a player goes to the tutorial, signs in, signs up or plays as
 * guest. show() opens a View, whose constructor builds everything out of sight and starts a chain
 * of timed moves; the buttons answer only once that chain has ended. Button actions run through
 * the shared App, whose waitsForSocialSignIn flag ties the View to resume() and recover(): it is
 * set when social sign-in begins and decides whether the loading overlay stays up.
 */
#include "account/AccountMenu.hpp"

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Lifecycle.hpp"
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/Motion.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/Social.hpp"
#include "data/layout/AccountMenu.hpp"
#include "data/layout/Table.hpp"

namespace quillori {
namespace {

using namespace data::ACCOUNTMENU;
using engine::Duration;
using widgets::createImage;

constexpr float kSunStep = 10;
constexpr float kLogoY = 0.51F * LOGO.H;
constexpr float kVakuY = kLogoY + 0.55F * VAKUVICTORY.H;
constexpr float kBoxY = kLogoY + LOGO.H / 2 + 0.365F * BOXBUTTON.H;
// Measured on BSOCIALSIGNIN for all five places, whatever record a button has: place 3 lies 3.6 of
// its heights below place 0.
constexpr float kButtonStep = 1.2F * BSOCIALSIGNIN.H;
constexpr float kFirstButtonY = kBoxY - 0.28F * BOXBUTTON.H;
/// A label's lines, from its button's middle, in the button's heights.
constexpr float kLabelTop = -0.11F;
constexpr float kLineGap = 0.29F;
constexpr float kSignInLineGap = 0.3F;
/// Where things wait below the screen, in screen heights.
constexpr float kOffstage = 1.8F;

}  // namespace

class AccountMenu::View {
 public:
  // The title starts one screen height above, the figure and the box 1.8 below. fillBox() has to
  // run after box_ is made, and blocker_ must exist before the moves start, because the last of
  // them removes it.
  View(engine::Scope& scope, App& app) : scope_(scope), app_(app) {
    const engine::Group screen = scope.group(app.layers.screens);
    widgets::createBackground(app, screen);
    const engine::Group menu = screen.addGroup({.x = app.metrics.HW});
    title_ = menu.addGroup({.y = -app.metrics.H});
    spin(scope, createImage(title_, ROTATO), kSunStep);
    createImage(title_, LOGO);
    vaku_ = createImage(menu, VAKUVICTORY, {.y = offstage()});
    box_ = menu.addGroup({.y = offstage()});
    fillBox();
    blocker_ = widgets::createShade(app, screen, data::kTouchAlpha);
    bounceInTheTitle();
  }

 private:
  float offstage() const { return kOffstage * app_.metrics.H; }

  void fillBox() {
    const data::ScreenTexts& t = app_.texts().TEXT;
    createImage(box_, BOXBUTTON, {.y = kBoxY});
    addButton(1, BSOCIALSIGNIN, t.ACCNTSOCIAL, [this] { withSocialNetwork(); });
    addButton(2, BGUEST, t.ACCNTGUEST, [this] { asGuest(); });
    addButton(3, BSIGNUP, t.ACCNTNEW,
              [this] { app_.passwordAccount->show(PasswordAccountScreen::Form::SignUp); });
    addButton(4, BSIGNIN, t.ACCNTLOGIN,
              [this] { app_.passwordAccount->show(PasswordAccountScreen::Form::SignIn); });

    scope_.transition(createImage(box_, BTNTUTORGLOW, {.y = kFirstButtonY}),
                      {.alpha = 0.2F, .time = 800ms, .iterations = engine::kForever, .bounce = true});
    addButton(0, BTUTORIAL, t.ACCNTTUTOR, [this] { openTutorial(); });
    const engine::Group masked = box_.addGroup({.y = kFirstButtonY});
    masked.setMask(maskOf(MASKTUTORSHINE));
    shine_ = createImage(masked, data::TABLE::SHINEFINISHBUTTON);
    sweepShine();
  }

  void addButton(int place, const data::ButtonRecord& record, Label label, std::function<void()> action) {
    const engine::Button button = widgets::createButton(
        app_, box_, record, {.y = kFirstButtonY + kButtonStep * static_cast<float>(place)},
        {.onRelease = std::move(action)});

    // Compares addresses, not contents, so a copy of BSIGNIN would get the ordinary gap. A second
    // line stands at -0.11 + 0.29 = 0.18 button heights, or at 0.19 on BSIGNIN.
    const float gap = &record == &BSIGNIN ? kSignInLineGap : kLineGap;
    float y = kLabelTop * record.H;
    for (const data::TextRecord& line : label.lines) {
      widgets::createText(button, line, {.x = -0.3F * BSOCIALSIGNIN.W, .y = y, .anchor = engine::kLeft},
                          kPlainWhite);
      y += gap * record.H;
    }
  }

  /// Moves through one height to another.
  void bounce(const engine::Object& object, float peak, Duration toPeak, float rest,
              std::function<void()> next = {}) {
    // The callback runs after bounce() has returned, so it keeps its own copies of the object
    // handle, rest and next. Without a next, nothing follows the second move.
    scope_.transition(object, {.y = peak, .time = toPeak, .onComplete = [=, this] {
                                 scope_.transition(object, {.y = rest, .time = 200ms, .onComplete = next});
                               }});
  }

  void bounceInTheTitle() {
    bounce(title_, kLogoY + 60, 400ms, kLogoY);
    // Only this move carries the chain on; the title's takes the same 600 ms and has no successor.
    bounce(vaku_, kVakuY - 30, 400ms, kVakuY,
           [this] { scope_.after(1200ms, [this] { bringInTheForms(); }); });
  }

  void bringInTheForms() {
    // The box sets off only when the figure is gone, and comes to rest at 5, so its contents end
    // up 5 lower than their constants say. The blocker goes after 600 + 1200 + 300 + 600 = 2700 ms
    // from the start.
    bounce(vaku_, kVakuY - 20, 100ms, offstage(),
           [this] { bounce(box_, -15, 400ms, 5, [this] { blocker_.remove(); }); });
  }

  void sweepShine(int sweep = 1) {
    constexpr int kSweeps = 3;
    // The menu group is shifted right by HW, so HW is taken off to get screen positions: the shine
    // runs from -50 to 1.2 screen widths. Each sweep has to put it back at the start first.
    shine_.setX(-50 - app_.metrics.HW);
    scope_.transition(shine_, {.x = 1.2F * app_.metrics.W - app_.metrics.HW,
                               .time = 700ms,
                               .delay = 50ms,
                               .onComplete = [this, sweep] {
                                 // Three sweeps of 750 ms, delay included, are followed by a pause
                                 // of 1200 ms; then the count begins again at 1, for as long as
                                 // the scope runs its timers.
                                 if (sweep < kSweeps) return sweepShine(sweep + 1);
                                 scope_.after(1200ms, [this] { sweepShine(); });
                               }});
  }

  void openTutorial() {
    app_.loadingOverlay->show();
    // The lesson's words are checked as in any match.
    app_.login->withDictionaryKey(scope_, [this] { leaveForTutorial(); });
  }

  void leaveForTutorial() {
    // The lines below still use this View's members, so hide() must not destroy it on the spot.
    app_.accountMenu->hide();
    app_.navigator().detour(GameState::AccountMenu);
    app_.headerBar->show();
    app_.player.selection.background = 0;
    if (app_.player.authentication.isSignedIn) {
      app_.analytics->report("general:btnTutorial");
    } else {
      report("general:btnTutorial:null", BTUTORIAL);
    }
    app_.tutorial->show(0);
  }

  void withSocialNetwork() {
    // Set before the sign-in starts, so that a resume() arriving meanwhile leaves the overlay up.
    app_.waitsForSocialSignIn = true;
    app_.loadingOverlay->show({.percentage = 50});
    app_.socialSignIn->signInToSocialNetwork();
    report("general:bFacebookSignin", BSOCIALSIGNIN);
  }

  void asGuest() {
    app_.loadingOverlay->show({.percentage = 50});
    app_.login->asGuest();
    report("general:bLoginGameCentre", BGUEST);
  }

  void report(std::string_view action, const data::ButtonRecord& button) {
    app_.analytics->designEvent(action);
    app_.analytics->logEvent(nameOf(app_.navigator().state()), action, button.ID);
  }

  engine::Scope& scope_;
  App& app_;
  engine::Group title_;
  engine::Image vaku_;
  engine::Group box_;
  engine::Image shine_;
  /// Keeps the buttons dead until the box has settled.
  engine::Object blocker_;
};

AccountMenu::AccountMenu(App& app) : AccountMenuScreen(app), view_(app.scope) {}

void AccountMenu::show() {
  app_.loadingOverlay->hide();
  // With the password screen current, only its text field is brought back; the state is not
  // entered again and no View is opened.
  if (app_.currentScreen() == app_.passwordAccount.get()) return app_.passwordAccount->showTextField(true);
  app_.navigator().enter(GameState::AccountMenu);
  // A View that is already open is kept, so calling show() twice does not replay the entrance.
  if (!view_) view_.open(app_);
}

void AccountMenu::hide() {
  view_.close(100ms);
}

void AccountMenu::backKey() {
  app_.lifecycle->askWhenExit();
}

void AccountMenu::resume() {
  if (!app_.waitsForSocialSignIn) app_.loadingOverlay->hide();
}

void AccountMenu::recover(FromTag) {
  // If the flag stayed set, later calls of resume() would go on leaving the overlay up for a
  // sign-in that has been given up.
  app_.waitsForSocialSignIn = false;
  app_.stopWaiting();
  app_.signOut(SignOutCause::LostConnection);
}

}  // namespace quillori
