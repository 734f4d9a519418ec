#pragma once

#include <functional>
#include <string_view>

namespace quillori {

class App;

/// A data directory stands for a device, so it keeps the device's id and what the player has allowed.
inline constexpr std::string_view kDeviceIdFile = "device-id";
inline constexpr std::string_view kPhonePermissionFile = "phone-permission";
/// What that file begins with after the player has refused. Anything else there means allowed.
inline constexpr std::string_view kPhonePermissionRefused = "refused";

namespace guestLogin {

/// Signs in to the account of this device's id, which the back-end creates and this names if it is new. On
/// Android the device first asks the player to allow reading that id, until they have. A refusal, the
/// player's or the back-end's, is explained in an alert; the player stays at the account menu, or is taken
/// there from anywhere else. A simulator, having no such id, only takes the loading overlay down there. A
/// sign-in that meets no connection ends at its alert, unless it waits for the connection to come back.
void signInWithDeviceId(App& app, std::function<void()> onSignedIn, bool waitsForConnection = false);

/// Gives the signed-in guest the name that a new guest gets, as the back-end's statistics and name.
void nameGuest(App& app, std::function<void()> onNamed);

/// What this build runs on, in the platform's own spelling, or nothing where it has no name for it.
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
  return "";
#endif
}

}  // namespace guestLogin
}  // namespace quillori
