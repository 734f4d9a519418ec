/*
 * Shows two full-screen panels one after the other, then hands over to the version check and the
 * stored login. The panels and the timers belong to one scope, so closing it clears the whole
 * splash. The starting flag goes up before the first panel and comes down when the version check
 * calls back, or on a sign-out.
 */
#include "app/Splash.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/Widgets.hpp"
#include "data/layout/AccountMenu.hpp"
#include "data/layout/Overlays.hpp"

namespace quillori {
namespace {

constexpr auto kFade = 150ms;
constexpr auto kHold = 1000ms;
constexpr auto kPanelTime = kFade + kHold + kFade;
/// The faint title stays a moment over what follows.
constexpr auto kTitleLingers = 350ms;

}  // namespace

Splash::Splash(App& app) : Module(app), scope_(app.scope.child()) {}

void Splash::showLogo() {
  isStarting_ = true;
  const engine::Placement centre = widgets::centre(app_);
  const auto addPanel = [this](engine::Duration start, float endAlpha) {
    // A panel starts invisible; the second transition waits out the fade-in and the hold, so the
    // two never overlap.
    const engine::Group panel = scope_.group(app_.layers.overlays, {.alpha = 0});
    scope_.transition(panel, {.alpha = 1, .time = kFade, .delay = start});
    scope_.transition(panel, {.alpha = endAlpha, .time = kFade, .delay = start + kFade + kHold});
    return panel;
  };

  const engine::Group maker = addPanel(0ms, 0);
  widgets::createShade(app_, maker, 1).setColor(engine::kWhite);
  widgets::createImage(maker, data::LOGO_KESTREL, centre).setId("makerLogo");

  // Starts at 1300 ms, just as the first panel has faded out, and sinks to a faint 0.05 by 2600
  // ms.
  const engine::Group title = addPanel(kPanelTime, 0.05F);
  widgets::createBackground(app_, title);
  widgets::createImage(title, data::ACCOUNTMENU::LOGO, centre).setId("titleLogo");

  scope_.after(2 * kPanelTime, [this] { checkVersionAndLogIn(); });
  // Closes at 2950 ms, after the check has been started at 2600 ms.
  scope_.after(2 * kPanelTime + kTitleLingers, [this] { scope_.close(); });
}

void Splash::checkVersionAndLogIn() {
  app_.loadingOverlay->show(
      {.percentage = app_.player.authentication.isSignedIn ? std::optional(50) : std::nullopt});
  app_.login->checkVersion(app_.session, alertNumbers::kSplashVersion, [this] {
    isStarting_ = false;
    app_.login->byStoredMethod();
  });
}

}  // namespace quillori
