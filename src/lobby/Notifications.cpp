#include "lobby/Notifications.hpp"

#include <stdexcept>

#include "app/App.hpp"
#include "app/Journal.hpp"
#include "app/Lifecycle.hpp"
#include "app/Login.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Match.hpp"
#include "data/Texts.hpp"
#include "data/layout/Overlays.hpp"
#include "data/layout/TablePanels.hpp"
#include "engine/Files.hpp"
#include "lobby/RoomLists.hpp"
#include "services/BackendCalls.hpp"
#include "services/PushClient.hpp"

namespace quillori {
namespace {

/// Where the device keeps the token that names it to the push service.
constexpr std::string_view kPushTokenFile = "push-token";

/// The device's own token, made at its first start, so that the back-end keeps one mailbox and one
/// registration for it however often the game starts. A device that cannot keep it makes one for this run.
std::string deviceToken(const engine::Engine& engine) {
  const std::filesystem::path file = engine.areas().documents / kPushTokenFile;
  try {
    if (const auto kept = engine::readFile(file); kept && !kept->empty()) return *kept;
  } catch (const std::runtime_error& error) {
    engine.log(error.what());
  }
  const std::string token = services::uniqueText();
  try {
    engine::replaceFile(file, token);
  } catch (const std::runtime_error& error) {
    engine.log(error.what());
  }
  return token;
}

}  // namespace

Notifications::Notifications(App& app)
    : PushNotifications(app), explanation_(app.session.child()), banner_(app.session) {
  service_ = std::make_unique<services::PushClient>(
      app.scope, *app.backend,
      services::PushHooks{.ticket = [&app] { return app.player.authentication.ticket; },
                          .signInAgain =
                              [&app](std::function<void()> onSignedIn) {
                                return app.login->signInAgain(std::move(onSignedIn));
                              },
                          .onIdsAvailable = std::bind_front(&Notifications::idsAvailable, this),
                          .onNotification = std::bind_front(&Notifications::onPushReceived, this),
                          .onMissed = std::bind_front(&Notifications::followMissedNews, this)},
      deviceToken(app.engine));
}

void Notifications::registerForPush() {
  if (!app_.player.authentication.isSignedIn) return;
  const bool asksPermission = app_.engine.device().appStore != engine::AppStore::Google;
  asksPermission && !app_.player.hasAskedPushPermission ? explainFirst() : registerDevice();
}

void Notifications::explainFirst() {
  constexpr data::Picture kPanel = data::PUSHNOTIF;
  const data::ScreenTexts& t = app_.texts().TEXT;
  explanation_.close();
  const engine::Group root = explanation_.group(app_.engine.stage());
  widgets::createShade(app_, root).setId("disableTouch");

  const engine::Group panel = root.addGroup(widgets::centre(app_));
  widgets::createImage(panel, kPanel);
  widgets::createText(panel, t.PUSHNOTIFTITLE, {.y = -0.34F * kPanel.H - 2});
  float y = -0.04F * kPanel.H;
  for (const data::TextRecord& line : t.PUSHNOTIFINFO) {
    widgets::createText(panel, line, {.x = -0.18F * kPanel.W, .y = y, .anchor = engine::kLeft}, kOnPanel);
    y += 0.072F * kPanel.H;
  }
  const auto understood = [this] {
    registerDevice();
    explanation_.close();
  };
  widgets::createButton(app_, panel, data::TABLE::BTNOKWORDNOTFOUND, {.y = 0.37F * kPanel.H},
                        {.caption = t.BTNOKPUSHNOTIF, .onRelease = understood});
  // Its one button closes it, and so does the key.
  app_.lifecycle->answerBackKey(explanation_, root, understood);
}

void Notifications::registerDevice() {
  service_->registerForNotifications();
  app_.player.hasAskedPushPermission = true;
}

void Notifications::idsAvailable(const std::string& pushId, const std::string& token) {
  pushId_ = pushId;
  // A call without a token keeps the one already known.
  if (token.empty()) return;
  deviceToken_ = token;
  if (!app_.isPushTokenSent) sendRegistration();
}

void Notifications::sendRegistration() {
  tellRegistration({.keepsCounter = true, .endsSilently = true});
}

bool Notifications::tellRegistration(Site site, std::function<void()> onAnswered) {
  if (deviceToken_.empty() || !app_.player.authentication.isSignedIn) return false;
  // Only an answer that took it counts: a refusal of an expired ticket has the player signed in again and the
  // registration sent again, and one that is never answered is sent by the journal later.
  app_.journal->pay(app_.session, std::move(site), Owed::PushRegistration, registration(),
                    [this, onAnswered = std::move(onAnswered)](const services::Reply&) {
                      app_.isPushTokenSent = true;
                      if (onAnswered) onAnswered();
                    });
  return true;
}

services::Call Notifications::registration() const {
  return services::backendCalls::runCloudScript(
      app_.ticket(), services::Action::RegisterPush,
      {{"token", deviceToken_},
       {"onesignalID", pushId_},
       {"enabled", app_.player.switches.notificationsOn},
       {"platform", app_.isAndroid() ? "Android" : "iPhone OS"},
       {"language", rules::codeOf(app_.player.selection.appLanguage)}});
}

void Notifications::onPushReceived(const std::string& message, const services::PushData& data,
                                   bool isActive) {
  if (message.empty()) return followSilentNews(data);
  if (isActive) return tell(message, data);
  if (isMatchOnTable()) {
    heldNews_.emplace_back(message, data);
    return;
  }
  // On Android too, so that a notification that opens the game leads into its match there as well.
  app_.pendingPush = {.kind = data.kind, .refresh = data.refresh, .room = data.room};
}

void Notifications::onResume() {
  for (const auto& [message, data] : std::exchange(heldNews_, {}))
    tell(message, data);
}

bool Notifications::isMatchOnTable() const {
  const auto isTable = [](GameState state) {
    return state == GameState::OnlineMatch || state == GameState::MatchChat || state == GameState::BotMatch ||
           state == GameState::Tutorial;
  };
  const bool isCovered =
      app_.navigator().state() == GameState::Store || app_.navigator().state() == GameState::EarnCoin;
  return isTable(app_.navigator().state()) || (isCovered && isTable(app_.navigator().wayBack()));
}

void Notifications::tell(const std::string& message, const services::PushData& data) {
  const bool matchShowsIt = bringsRoom(data.kind) || data.kind == services::PushEvent::Chat;
  if (!banner_) banner_.open(app_);
  banner_->show(message, matchShowsIt ? data.roomId : "");
  app_.lobby->takePush(data);
  if (data.room || data.kind == services::PushEvent::Resigned) app_.onlineMatch->onMatchNews(data.roomId);
  if (data.kind == services::PushEvent::Chat) app_.onlineMatch->onChatNews(data.roomId);
}

void Notifications::followSilentNews(const services::PushData& data) {
  app_.lobby->refreshWhenShown();
  // Silent news is of the player's own doing on another device.
  if (data.kind != services::PushEvent::Chat) return app_.onlineMatch->onMatchNews(data.roomId);
  app_.onlineMatch->onOwnChatNews(data.roomId);
}

void Notifications::followMissedNews() {
  app_.lobby->refreshWhenShown();
  if (!app_.room) return;
  app_.onlineMatch->onMatchNews(app_.room->id);
  app_.onlineMatch->onChatNews(app_.room->id);
  app_.onlineMatch->onOwnChatNews(app_.room->id);
}

void Notifications::onSignOut() {
  heldNews_.clear();
  service_->unregister();
  app_.isPushTokenSent = false;
}

}  // namespace quillori
