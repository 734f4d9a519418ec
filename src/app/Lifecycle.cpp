#include "app/Lifecycle.hpp"

#include <algorithm>
#include <ranges>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Journal.hpp"
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/Notices.hpp"
#include "app/SoundEffects.hpp"
#include "app/Splash.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Account.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/NewGame.hpp"
#include "data/Texts.hpp"

namespace quillori {
namespace {

using engine::SystemEvent;

/// After this long away the login is renewed.
constexpr std::time_t kLongAbsence = 60;

std::string_view designEventOf(SystemEvent event) {
  switch (event) {
    case SystemEvent::Start: return "application:applicationStart";
    case SystemEvent::Suspend: return "application:applicationSuspend";
    case SystemEvent::Resume: return "application:applicationResume";
    case SystemEvent::Exit: break;
  }
  return "application:applicationExit";
}

bool leadsSomewhere(const std::optional<PendingPush>& push) {
  return push && push->kind != services::PushEvent::None;
}

bool opensMatch(services::PushEvent event) {
  using enum services::PushEvent;
  return event == YourTurn || event == OpponentFinished || event == OpenMatch;
}

bool isMatch(GameState state) {
  return state == GameState::OnlineMatch || state == GameState::BotMatch;
}

}  // namespace

Lifecycle::Lifecycle(App& app) : Module(app), lastMinimized_(app.engine.wallTime()) {
  app.engine.onSystemEvent([this](SystemEvent event) { onSystemEvent(event); });
  app.engine.onBackKey([this] { onKeyEvent(); });
  app.engine.onUnhandledError([this](const std::string& message) { onUnhandledError(message); });
}

Lifecycle::~Lifecycle() {
  app_.engine.onSystemEvent({});
  app_.engine.onBackKey({});
  app_.engine.onUnhandledError({});
}

void Lifecycle::askWhenExit() {
  notices::askYesNo(app_, app_.scope, app_.texts().titles.gameName, app_.texts().messages.quit,
                    [this] { app_.engine.requestExit(); });
}

void Lifecycle::endWithAlert(const std::string& title, const std::string& message) {
  if (std::exchange(isEnding_, true)) return;
  notices::show(app_, app_.scope, title, message, [this] { app_.engine.requestExit(); });
}

void Lifecycle::takeBackKey(engine::Scope& scope, std::function<void()> listener) {
  const auto taker = std::make_shared<std::function<void()>>(std::move(listener));
  backKeyTakers_.push_back(taker);
  // The clean-up is what keeps the listener alive.
  scope.onClose([taker] {});
}

void Lifecycle::answerBackKey(engine::Scope& scope, const engine::Object& cover,
                              std::function<void()> answer) {
  const auto held = std::make_shared<std::function<void()>>(std::move(answer));
  std::erase_if(covers_, [](const Cover& known) { return !known.object || known.answer.expired(); });
  covers_.push_back({cover, held});
  scope.onClose([held] {});
}

void Lifecycle::onSystemEvent(SystemEvent event) {
  app_.analytics->playerEvent(designEventOf(event));
  app_.analytics->logScreenName();
  switch (event) {
    case SystemEvent::Start: return applicationStart();
    case SystemEvent::Suspend: return applicationSuspend();
    case SystemEvent::Resume: return applicationResume();
    case SystemEvent::Exit: return app_.pendingPush.reset();
  }
}

void Lifecycle::applicationStart() {
  app_.start();
  app_.soundEffects->applyPlayerChoices();
  app_.soundEffects->start();
  app_.splash->showLogo();
}

void Lifecycle::applicationSuspend() {
  lastMinimized_ = app_.engine.wallTime();
  app_.pendingPush.reset();
  if (isMatch(app_.navigator().state()) || app_.navigator().state() == GameState::Tutorial)
    app_.engine.endTouch();
  if (app_.navigator().state() != GameState::None) app_.saveRecord();
}

void Lifecycle::applicationResume() {
  app_.isPushTokenSent = false;
  app_.soundEffects->applyPlayerChoices();
  if (app_.navigator().state() == GameState::OnlineMatch) app_.onlineMatch->hideAnnouncements();
  // The start and an earlier resume each carry on by themselves.
  const bool isBusy = app_.splash->isStarting() || app_.loadingOverlay->isShown();
  if (isRenewalDue() && !isBusy) {
    beginResume();
  } else if (!isBusy) {
    app_.journal->payOwed();
  }
  app_.pushNotifications->onResume();
}

void Lifecycle::onKeyEvent() {
  // The sheets stand for the platform's own, which Escape closes on every device.
  std::erase_if(backKeyTakers_, [](const auto& taker) { return taker.expired(); });
  if (!backKeyTakers_.empty()) return (*backKeyTakers_.back().lock())();
  // Only Android phones have a back key for the application to answer.
  if (!app_.isAndroid() || answerCover()) return;
  app_.navigator().backKey(resumeOverlay_);
}

// A pop-up that outlives the screen under it must never be left standing over another screen, so the key
// goes to whatever the player sees in front: that is the thing a touch in the middle of the screen reaches.
bool Lifecycle::answerCover() {
  const engine::Object target = app_.engine.stageTargetAt({app_.metrics.HW, app_.metrics.HH});
  for (engine::Object at = target; at; at = at.parent()) {
    if (at == app_.layers.screens || at == app_.layers.header) return false;
    const auto cover = std::ranges::find_if(covers_ | std::views::reverse, [&](const Cover& known) {
      return known.object == at && !known.answer.expired();
    });
    if (cover == covers_.rend()) continue;
    const auto answer = cover->answer.lock();
    if (!*answer) return false;
    (*answer)();
    return true;
  }
  return static_cast<bool>(target);
}

void Lifecycle::onUnhandledError(const std::string& message) {
  app_.engine.log("Unhandled error: " + message);
  app_.analytics->reportError(message);
  endWithAlert(app_.texts().titles.oops, app_.texts().messages.mustClose);
}

GameState Lifecycle::destination() const {
  if (!leadsSomewhere(app_.pendingPush)) return app_.navigator().state();
  const bool opensRoom = opensMatch(app_.pendingPush->kind) && app_.pendingPush->room;
  return opensRoom ? GameState::OnlineMatch : GameState::Lobby;
}

bool Lifecycle::isRenewalDue() {
  const GameState state = destination();
  const auto& push = app_.pendingPush;
  if (state == GameState::Store || state == GameState::EarnCoin) return false;
  if (push) return !isMatch(state) || push->refresh != services::PushRefresh::None;
  // The lesson needs nothing of the back-end, which may not be reachable; a login lasts for days, and a time
  // away from another screen renews it.
  if (state == GameState::Tutorial) return false;
  if (isMatch(state) && std::exchange(app_.matchAdShowing, false)) return false;
  return app_.engine.wallTime() - lastMinimized_ >= kLongAbsence;
}

void Lifecycle::beginResume() {
  app_.loadingOverlay->show({.percentage = 25});
  if (Screen* screen = app_.currentScreen()) screen->prepareForResume();
  if (app_.waitsForSocialSignIn) {
    // The social login's own reply carries on, except where that login gives none on coming back.
    const bool isLeftWithoutReply = app_.navigator().state() == GameState::AccountMenu &&
                                    app_.player.socialIdentity.accessToken.empty() && !app_.isAndroid();
    if (!isLeftWithoutReply) return;
    app_.loadingOverlay->hide();
    app_.waitsForSocialSignIn = false;
    return;
  }
  resumeOverlay_ = app_.loadingOverlay->showCount();
  app_.login->checkVersion(app_.session, alertNumbers::kResumeVersion, [this] {
    if (app_.player.authentication.isSignedIn) return app_.login->renew([this] { moveToLastScreen(); });
    if (app_.navigator().state() == GameState::Tutorial) return app_.loadingOverlay->hide();
    app_.accountMenu->show();
  });
}

void Lifecycle::moveToLastScreen() {
  app_.journal->payOwed();
  if (leadsSomewhere(app_.pendingPush)) return followPush(*app_.pendingPush);
  if (Screen* screen = app_.currentScreen()) return screen->resume();
  app_.loadingOverlay->hide();
}

void Lifecycle::followPush(const PendingPush& push) {
  const GameState state = destination();
  if (state != GameState::Lobby || app_.navigator().state() != state) app_.closeCurrentScreen();
  app_.navigator().moveTo(state);
  if (state == GameState::Lobby) return app_.lobby->loadLobby();
  // Whether the match lies beyond the free game limit is for the lobby's lists to say, which may be older
  // than the services' or not there at all: they are fetched first.
  if (!app_.entitlements.hasHundredMatches)
    return app_.lobby->loadLobbyThenOpen(push.room->id, [this, room = *push.room] { openMatch(room); });
  openMatch(*push.room);
}

void Lifecycle::openMatch(const rules::Room& room) {
  app_.navigator().moveTo(GameState::OnlineMatch);
  auto& selection = app_.player.selection;
  selection.matchEntry = MatchEntry::Resume;
  selection.language = room.language;
  selection.gameMode = room.gameMode;
  app_.room = room;
  app_.opponent.picture = kDefaultPicture;
  app_.unreadChats = 0;
  // Not one of the lobby's queue, whatever was played before.
  app_.turnQueue.playing.reset();
  app_.gameStart->resumeOnlineGame();
}

}  // namespace quillori
