#pragma once

#include <functional>
#include <string_view>

namespace quillori {

class App;

/// A data directory stands for a device, so it keeps the device's id and what the player has allowed.
inline constexpr std::string_view kDeviceIdFile = "device-id";
inline constexpr std::string_view kPhonePermissionFile = "phone-permission";

namespace lGeneral {

/// Signs in to the account of this device's id, which the back-end creates and this names if it is new. On
/// Android the player is first asked, once, to allow reading that id. A refusal, the player's or the
/// back-end's, is explained in an alert and leads to the account menu.
void LoginWithDeviceID(App& app, std::function<void()> onSignedIn);

}  // namespace lGeneral
}  // namespace quillori
