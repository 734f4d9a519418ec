#pragma once

#include <functional>
#include <string>

#include "app/Retry.hpp"
#include "app/screens/Social.hpp"
#include "services/SocialPlugin.hpp"

namespace quillori {

/// One attempt to tie the signed-in account to an identity on the social network: the login, the link, the
/// profile, and telling the back-end of it.
///
/// The token enters the player record only with the profile. Until then an attempt that ends in any way, even
/// with the application, leaves a record that still signs in to this account.
class AccountLink {
 public:
  /// `onEnd` is called once, and closes the scope.
  AccountLink(engine::Scope& scope, App& app, services::SocialPlugin& plugin, LinkEntry entry,
              std::function<void(bool linked)> onEnd);

  void start();

 private:
  void doLogin();
  void logIn(services::Permissions again);
  void sendLink(const std::string& token);
  void askProfile();
  void sendProfile();
  void downloadPicture();

  /// The site of a step that the player may give up.
  Site optionalStep(int number, RetryAlert alert);
  void showWaiting();
  void end(bool linked);
  /// Ends a link that stands on the back-end but was not confirmed; the player record keeps the token.
  void stopKeepingToken();

  engine::Scope& scope_;
  App& app_;
  services::SocialPlugin& plugin_;
  const LinkEntry entry_;
  const std::function<void(bool)> onEnd_;
  std::string token_;
};

}  // namespace quillori
