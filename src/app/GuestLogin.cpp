#include "app/GuestLogin.hpp"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/Sheet.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Account.hpp"
#include "data/Texts.hpp"
#include "engine/Showing.hpp"

namespace quillori::guestLogin {
namespace {

namespace backendCalls = services::backendCalls;
using services::Reply;
using Next = std::function<void()>;

std::string deviceID(const App& app) {
  const std::filesystem::path file = app.engine.areas().documents / kDeviceIdFile;
  if (auto stored = engine::readFile(file); stored && !stored->empty()) return *stored;
  const std::string id = services::uniqueText();
  engine::replaceFile(file, id);
  return id;
}

/// The chain leaves the shared counter alone, and its alerts say "OK".
Site guestSite(int number, int refusedNumber, std::function<bool(const Reply&)> accepts = {}) {
  return {.number = number,
          .refusedNumber = refusedNumber,
          .alert = kRequestFailedOk,
          .accepts = std::move(accepts),
          .keepsCounter = true};
}

/// Where the guest button was pressed the player stays, and anywhere else the guest is signed out: a start
/// or a resume that cannot sign in would leave nothing that can be touched.
void stayOrReturnToAccountMenu(App& app) {
  if (app.navigator().state() == GameState::AccountMenu) return app.loadingOverlay->hide();
  app.closeCurrentScreen();
  app.signOut(SignOutCause::RefusedGuest);
}

void refuse(App& app, const std::string& title, const std::string& message) {
  stayOrReturnToAccountMenu(app);
  notices::show(app, app.scope, title, message);
}

/// What the device asks before an application may read its identity, drawn as a phone draws it. After a
/// refusal it says first why the game asks.
class PermissionSheet {
 public:
  PermissionSheet(engine::Scope& scope, App& app, bool isAskedAgain, std::function<void(bool)> onAnswer)
      : scope_(scope), onAnswer_(std::move(onAnswer)) {
    const data::Texts& texts = app.texts();
    const data::StandInTexts& t = texts.TEXT.STANDIN;
    const Sheet sheet(scope, app,
                      {.title = texts.titles.phonePermission,
                       .height = isAskedAgain ? 150.F : 96.F,
                       .confirm = t.allow,
                       .onConfirm = [this] { answer(true); },
                       .onCancel = [this] { answer(false); },
                       .cancel = t.deny});
    const engine::Group body = sheet.body();
    const engine::Group icon = body.addGroup({.y = 26});
    // A phone in a disc, as the device marks what a permission concerns.
    icon.addRoundedRect({40, 40}, 20, Sheet::kAccent);
    icon.addRoundedRect({15, 24}, 3, engine::kWhite);
    icon.addRect({11, 16}, Sheet::kAccent, {.y = -1});
    body.addText(t.phoneQuestion,
                 {.size = 16, .color = Sheet::kInk, .wrapWidth = Sheet::kInnerWidth, .fitHeight = 40},
                 {.y = 72, .id = "permissionQuestion"});
    if (!isAskedAgain) return;
    body.addText(texts.messages.whyPhonePermission,
                 {.font = engine::Font::Regular,
                  .size = 13,
                  .color = kMuted,
                  .wrapWidth = Sheet::kInnerWidth,
                  .fitHeight = 50},
                 {.y = 122, .id = "permissionReason"});
  }

 private:
  static constexpr engine::Color kMuted = engine::Color::hex(0x5D6B78);

  void answer(bool allowed) {
    scope_.close();
    onAnswer_(allowed);
  }

  engine::Scope& scope_;
  std::function<void(bool)> onAnswer_;
};

void askPhonePermission(App& app, bool isAskedAgain, std::function<void(bool)> onAnswer) {
  const auto showing = std::make_shared<engine::Showing<PermissionSheet>>(app.session);
  showing->open(app, isAskedAgain, std::move(onAnswer));
  app.session.onClose([showing] {});
}

/// The device remembers the answer, as a phone does, and asks again only after a refusal.
void withPhonePermission(App& app, const Next& next) {
  const std::filesystem::path file = app.engine.areas().documents / kPhonePermissionFile;
  const std::optional<std::string> answer = engine::readFile(file);
  const bool isRefused = answer && answer->starts_with(kPhonePermissionRefused);
  if (!app.isAndroid() || (answer && !isRefused)) return next();
  askPhonePermission(app, isRefused, [&app, file, next](bool allowed) {
    engine::replaceFile(file, allowed ? "granted\n" : std::string(kPhonePermissionRefused) + "\n");
    if (allowed) return next();
    const data::Texts& texts = app.texts();
    refuse(app, texts.titles.somethingWentWrong, texts.messages.guestNeedsPhonePermission);
  });
}

void nameNewGuest(App& app, const Next& next) {
  // The name is made once: its re-sends are one request, which the server tells by its body.
  const auto makeCall = [&app, named = std::make_shared<bool>(false)] {
    std::string& name = app.player.authentication.displayName;
    if (!std::exchange(*named, true)) {
      const auto serverTime = app.backend->serverTime();
      name = formats::formatLocalTime(
          serverTime ? std::chrono::system_clock::to_time_t(serverTime->readAsLocalTime())
                     : app.engine.wallTime(),
          "Guest-%y%m%d%H%M%S");
    }
    return backendCalls::updateUserTitleDisplayName1(app.ticket(), name);
  };
  request(app, app.session, guestSite(alertNumbers::kGuestStatistics, 0, anyReply),
          backendCalls::updateUserStatistics(app.ticket()), [&app, makeCall, next](const Reply&) {
            request(app, app.session, guestSite(alertNumbers::kGuestName, alertNumbers::kGuestNameRefused),
                    makeCall, [next](const Reply&) { next(); });
          });
}

void onLoginReply(App& app, const Reply& reply, const Next& next, const Attempt& attempt) {
  if (!reply.ok()) {
    // A refusal that the connection took away on its way back is no answer: the sign-in goes on as one that
    // met no connection, and so does whatever waits for it.
    // The look for the connection leaves the count of tries as it is, so that they still run out.
    return connectivity::probe(app, app.session, [&app, reply, attempt](bool online) {
      if (!online) return attempt.failed(&reply);
      refuse(app, app.texts().titles.loginFailed, app.texts().loginRefusal(reply.errorCode));
    });
  }
  const bool isNew = reply.data()["NewlyCreated"].flagOr();
  storeTicket(app, reply);
  std::string& unnamed = app.player.unnamedGuest;
  if (isNew) {
    // Until its name is made, so that a lost connection or a closed game on the way leaves it to the next.
    unnamed = app.playerId();
    app.saveRecord();
  }
  const Next remember = [&app, next] {
    app.player.unnamedGuest.clear();
    app.player.authentication.isSignedIn = true;
    app.player.authentication.isDeviceGuest = true;
    app.saveRecord();
    next();
  };
  unnamed == app.playerId() ? nameNewGuest(app, remember) : remember();
}

}  // namespace

void nameGuest(App& app, std::function<void()> onNamed) {
  nameNewGuest(app, std::move(onNamed));
}

void signInWithDeviceId(App& app, std::function<void()> onSignedIn, bool waitsForConnection) {
  // A simulator has no device id of its own to sign in with.
  if (app.settings.isSimulator) return stayOrReturnToAccountMenu(app);
  // One call for every try, so that an account created by a try whose reply was lost is the one named.
  const services::Call call =
      app.isAndroid() ? backendCalls::loginWithCustomID(deviceID(app))
                      : backendCalls::loginWithIOSDeviceID(
                            deviceID(app), app.settings.appVersion,
                            processorArchitecture().empty() ? "unknown" : processorArchitecture());
  // Each try asks for the permission again, which a player may have taken back meanwhile.
  retry(
      app, app.session, guestSite(alertNumbers::kGuestSignIn, 0),
      [&app, call, onSignedIn](const Attempt& attempt) {
        withPhonePermission(app, [&app, call, onSignedIn, attempt] {
          app.backend->send(
              app.session, call, [&app, onSignedIn, attempt](const std::optional<Reply>& reply) {
                // A server too busy or failing has not refused the sign-in: it is asked again.
                constexpr int kFirstServerError = 500;
                if (!reply || reply->code >= kFirstServerError)
                  return attempt.failed(reply ? &*reply : nullptr);
                try {
                  onLoginReply(app, *reply, onSignedIn, attempt);
                } catch (const base::JsonError& error) {
                  app.engine.log(fmt::format("Unusable reply to {}: {}", reply->request, error.what()));
                  return attempt.failed(&*reply);
                }
                attempt.succeeded();
              });
        });
      },
      waitsForConnection);
}

}  // namespace quillori::guestLogin
