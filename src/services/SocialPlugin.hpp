#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Scope.hpp"

namespace quillori::services {

/// What a login asks the player to allow.
struct Permissions {
  /// Their friends on the network.
  bool friends = false;
  /// Their e-mail address.
  bool email = false;
  /// Posting and sending requests in their name.
  bool publishing = false;
};

/// The content of an invitation.
struct AppRequest {
  std::string title;
  std::string message;
  /// "APP_NON_USERS" offers only the friends who do not play.
  std::string filters;
};

/// How the invitation dialog ended.
struct DialogEvent {
  bool isError = false;
  /// In the form of an address. If invitations were sent it holds "success", and their receivers' ids as
  /// query values.
  std::string response;
};

/// The social network's own presence on the device: its session, and the dialogs that it shows over the game.
/// A dialog closes with its scope, and reports once, never inside the call that opens it.
class SocialPlugin {
 public:
  virtual ~SocialPlugin() = default;

  /// A login that reports success may still have left no token.
  virtual void login(engine::Scope& scope, Permissions permissions,
                     std::function<void(bool loggedIn)> listener) = 0;
  /// Takes up the session of an earlier run.
  virtual void resumeSession(std::string_view token) = 0;
  virtual void logout() = 0;
  /// Empty while nobody is logged in.
  virtual const std::string& currentAccessToken() const = 0;

  virtual void showAppRequests(engine::Scope& scope, AppRequest request,
                               std::function<void(const DialogEvent&)> listener) = 0;
};

}  // namespace quillori::services
