#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Module.hpp"
#include "engine/Scope.hpp"

namespace quillori {

namespace services {
class Reply;
}
struct Site;

/// The ways into an account. Each expects the loading overlay to be up, and ends at the lobby or, when it is
/// refused, at the account menu.
class Login : public Module {
 public:
  using Module::Module;

  void onStart() override;
  void onSignOut() override;

  /// Asks whether the service is open and accepts this version, and takes the dictionaries' key. If it is
  /// not, an alert ends the application.
  void checkVersion(engine::Scope& scope, int site, std::function<void()> onAccepted);
  /// Makes up for a version check that a start without a connection has left undone.
  void withDictionaryKey(engine::Scope& scope, std::function<void()> next);

  /// Signs in by the method that the player record holds.
  void byStoredMethod();
  /// Signs in to this device's guest account, which is created if need be.
  void asGuest();
  /// Signs in with a token of the social network, and stores it.
  void withSocialToken(const std::string& accessToken);
  /// Goes on from the reply to a form's sign-in or sign-up, and stores the name and password.
  void withAccount(const services::Reply& signIn, const std::string& uid, const std::string& pid);

  /// Gets a fresh ticket by the stored method, after a time away.
  void renew(std::function<void()> onRenewed);
  /// Gets a fresh ticket by the stored method, quietly, for a request whose ticket has expired or been ended.
  /// A stored password or token that no longer holds signs the player out instead. False, and nothing is
  /// done, when nobody is signed in.
  bool signInAgain(std::function<void()> onSignedIn);

  /// Explains that the social token has expired, closes what is on show and signs the player out.
  void signOutForExpiredToken();

 private:
  void withToken(Site site, std::function<void()> next);
  /// Fetches the player's picture again wherever the record knows its address, whatever the login.
  void withPicture(int site, std::function<void()> next);
  /// Signs in with the stored password. One that is refused, having been changed elsewhere, is not sent
  /// again: it signs out, and the sign-in form opens for the new one.
  void withStoredPassword(Site site, std::function<void()> next);
  /// Explains a refused password, closes what is on show, signs the player out and opens the sign-in form.
  void signOutForRefusal(int errorCode);
  void finishWithAccountInfo();
  void finish();
  void registerPushSoon();

  engine::Task pushRegistration_;
  /// What waits for the sign-in made for expired tickets: requests refused together wait for one.
  std::vector<std::function<void()>> renewalWaiters_;
};

/// Keeps the ticket and the player's id of a sign-in reply.
void storeTicket(App& app, const services::Reply& signIn);

}  // namespace quillori
