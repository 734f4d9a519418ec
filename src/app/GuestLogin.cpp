#include "app/GuestLogin.hpp"

#include <memory>
#include <utility>

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Login.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/lGeneral.hpp"
#include "app/screens/Account.hpp"
#include "app/uHeader.hpp"

namespace quillori::lGeneral {
namespace {

namespace lPlayfab = services::lPlayfab;
using services::Reply;
using Next = std::function<void()>;

std::string deviceID(const App& app) {
  const std::filesystem::path file = app.engine.areas().documents / kDeviceIdFile;
  if (auto stored = engine::readFile(file); stored && !stored->empty()) return *stored;
  const std::string id = services::uniqueText();
  engine::replaceFile(file, id);
  return id;
}

/// What this build runs on, in the platform's own spelling.
constexpr std::string_view processorArchitecture() {
#if defined(__aarch64__)
  return "arm64";
#elif defined(__arm__)
  return "armv7";
#elif defined(__x86_64__)
  return "x86_64";
#elif defined(__i386__)
  return "i386";
#else
  return "unknown";
#endif
}

/// The chain leaves the shared counter alone, and its alerts say "OK".
Site guestSite(int number, int refusedNumber, std::function<bool(const Reply&)> accepts = {}) {
  return {.number = number,
          .refusedNumber = refusedNumber,
          .alert = kRequestFailedOk,
          .accepts = std::move(accepts),
          .keepsCounter = true};
}

void refuse(App& app, const std::string& title, const std::string& message) {
  if (app.gameState != GameState::AccountMenu) app.closeCurrentScreen();
  app.header->hide();
  app.accountMenu->show();
  showNotice(app, app.scope, title, message);
}

void withPhonePermission(App& app, const Next& next) {
  const std::filesystem::path granted = app.engine.areas().documents / kPhonePermissionFile;
  if (!app.isAndroid() || exists(granted)) return next();
  const data::Texts& texts = app.texts();
  const auto allowed = [granted, next] {
    engine::replaceFile(granted, "granted\n");
    next();
  };
  // The permission is one the game cannot do without, so a refusal is met once more with the way to the
  // device's settings, where allowing it is the last chance.
  const auto toSettings = [&app, &texts, allowed] {
    app.session.alert({texts.NOTIF_TITLE[29],
                       texts.NOTIF_MSG[66],
                       {texts.ERROR_BTN[1], texts.ERROR_BTN[4]},
                       [&app, &texts, allowed](int button) {
                         if (button != 0) return refuse(app, texts.ERROR_TITLE[13], texts.ERROR_MSG[23]);
                         allowed();
                       }});
  };
  app.session.alert({texts.NOTIF_TITLE[28],
                     texts.NOTIF_MSG[65],
                     {texts.ERROR_BTN[1], texts.ERROR_BTN[4]},
                     [allowed, toSettings](int button) { button == 0 ? allowed() : toSettings(); }});
}

void nameNewGuest(App& app, const Next& next) {
  // The name is made once: its re-sends are one request, which the server tells by its body.
  const auto makeCall = [&app, named = std::make_shared<bool>(false)] {
    std::string& name = app.Player.authentication.DisplayName;
    if (!std::exchange(*named, true)) {
      const auto serverTime = app.backend->serverTime();
      name = formatLocalTime(serverTime ? std::chrono::system_clock::to_time_t(serverTime->readAsLocalTime())
                                        : app.engine.wallTime(),
                             "Guest-%y%m%d%H%M%S");
    }
    return lPlayfab::updateUserTitleDisplayName1(app.ticket(), name);
  };
  request(app, app.session, guestSite(94, 0, anyReply), lPlayfab::updateUserStatistics(app.ticket()),
          [&app, makeCall, next](const Reply&) {
            request(app, app.session, guestSite(96, 95), makeCall, [next](const Reply&) { next(); });
          });
}

void onLoginReply(App& app, const Reply& reply, const Next& next) {
  if (!reply.ok()) {
    return CheckInternetConnection(app, app.session, [&app, code = reply.errorCode](bool online) {
      if (!online) return AlertNoInternetConnection(app);
      refuse(app, app.texts().NOTIF_TITLE[22], app.texts().playfabErrorMessage(code));
    });
  }
  const bool isNew = reply.data()["NewlyCreated"].flagOr();
  storeTicket(app, reply);
  const Next remember = [&app, next] {
    app.Player.authentication.isLogin = true;
    app.Player.authentication.deviceID = true;
    app.saveAllData();
    next();
  };
  isNew ? nameNewGuest(app, remember) : remember();
}

}  // namespace

void LoginWithDeviceID(App& app, std::function<void()> onSignedIn) {
  withPhonePermission(app, [&app, onSignedIn] {
    const services::Call call =
        app.isAndroid()
            ? lPlayfab::loginWithCustomID(deviceID(app))
            : lPlayfab::loginWithIOSDeviceID(deviceID(app), app.settings.appVersion, processorArchitecture());
    request(app, app.session, guestSite(93, 0, anyReply), call,
            [&app, onSignedIn](const Reply& reply) { onLoginReply(app, reply, onSignedIn); });
  });
}

}  // namespace quillori::lGeneral
