#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/Journal.hpp"
#include "app/screens/Account.hpp"
#include "engine/Showing.hpp"

namespace quillori {

namespace services {
struct Call;
class Reply;
}  // namespace services
class AccountForm;

/// Signing in and up with a user name, and choosing a new password with a code sent by mail. The back-end
/// judges the entries, and its refusals are worded on the form.
class PasswordAccount : public PasswordAccountScreen {
 public:
  explicit PasswordAccount(App& app);

  void show(Form form) override;
  void hide() override { form_.close(); }
  void backKey() override;
  void showTextField(bool shown) override;

 private:
  void openSignIn();
  void openSignUp();
  void openForgot();
  void openNewPassword(const std::string& email);

  void signUp(const std::string& username, const std::string& email, const std::string& password);
  void signIn(const services::Call& call, const std::string& username, const std::string& password);
  /// Sends under the loading overlay. A refusal of the entries is worded on the form, and ends it there,
  /// unless `onRefused` answers that it has dealt with it.
  /// A call that is `owed` goes into the journal, so that the form sent again as it was goes under the
  /// same key and is answered as the first time was, also after a close.
  void send(const services::Call& call, std::function<void(const services::Reply&)> onAccepted,
            std::function<bool(const services::Reply&)> onRefused = {}, std::optional<Owed> owed = {});

  engine::Showing<AccountForm> form_;
  /// The user name and password of a sign-up sent whose answer never came: the account may have been made.
  std::optional<std::pair<std::string, std::string>> unansweredSignUp_;
};

}  // namespace quillori
