#include "app/Analytics.hpp"

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/DebugLog.hpp"
#include "app/GuestLogin.hpp"
#include "app/Settings.hpp"
#include "app/Widgets.hpp"

namespace quillori {
namespace {

/// Where the device does not say which language its user prefers.
constexpr std::string_view kDefaultLanguage = "en-us";
/// Where the build has no name for what it runs on.
constexpr std::string_view kUnknownDevice = "unknown-device";

}  // namespace

Analytics::Analytics(App& app) : Module(app), web_(app.scope) {}

void Analytics::onStart() {
  const Settings& settings = app_.settings;
  // A simulator's runs would only blur the players' figures.
  if (settings.isSimulator) return;
  web_.init(
      {.endpoint = settings.collectUrl.empty() ? settings.serverUrl + "/collect" : settings.collectUrl,
       .applicationId = settings.packageId,
       .applicationName = "Quillori",
       .applicationVersion = settings.appVersion,
       .deviceModel =
           std::string(guestLogin::processorArchitecture().empty() ? kUnknownDevice
                                                                   : guestLogin::processorArchitecture()),
       .language = app_.engine.language().empty() ? std::string(kDefaultLanguage) : app_.engine.language(),
       .trackingId = settings.identifiers.webTrackingId},
      app_.random);
}

void Analytics::report(std::string_view action) {
  playerEvent(action);
  logEvent(nameOf(app_.navigator().state()), action, app_.playerId());
}

void Analytics::playerEvent(std::string_view id) {
  if (!app_.playerId().empty()) designEvent(fmt::format("{}:{}", id, app_.playerId()));
}

// The game analytics runs in its offline form, which only writes to the log.
void Analytics::designEvent(std::string_view id) {
  debugLog(app_, fmt::format("Design event: {}", id));
}

void Analytics::logEvent(std::string_view category, std::string_view action, std::string_view label) {
  web_.logEvent(category, action, label);
}

void Analytics::logScreenName() {
  web_.logScreenName(nameOf(app_.navigator().state()));
}

void Analytics::reportError(std::string_view message) {
  std::string text(message);
  std::erase_if(text, [](char sign) { return sign == ':' || sign == '?'; });
  const std::string report = fmt::format("Handling:{}:{}", text, app_.playerId());
  debugLog(app_, "Error event: " + report);
  logEvent("error", report, nameOf(app_.navigator().state()));
}

}  // namespace quillori
