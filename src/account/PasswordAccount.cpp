/*
 * Opens the forms for signing in, signing up and choosing a new password, and turns what is
 * entered into back-end calls. Each form's submit handler ends in `send`, which puts up the
 * loading overlay, waits for the dictionary key and then makes the call. An accepted reply that
 * yields an account goes on to `app_.login->withAccount`, while a refusal that no handler takes
 * over is worded on the open form. Sign-up and password reset also remember what was sent, so that
 * a repeat after a lost answer can end in a plain sign-in.
 */
#include "account/PasswordAccount.hpp"

#include <memory>
#include <optional>

#include "account/AccountForm.hpp"
#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/Retry.hpp"
#include "data/Texts.hpp"

namespace quillori {
namespace {

namespace backendCalls = services::backendCalls;
using services::Reply;
using Content = AccountForm::Content;
using Values = AccountForm::Values;

// These keys tie a form together: the same one declares a field, reads its value in the submit
// handler and places a complaint beside it.
constexpr std::string_view kUsername = "fieldUsername";
constexpr std::string_view kEmail = "fieldEmail";
constexpr std::string_view kPassword = "fieldPassword";
constexpr std::string_view kPasswordAgain = "fieldPasswordAgain";
constexpr std::string_view kCode = "fieldCode";

// Named apart from the table's other codes because `signUp` also tests for it.
constexpr int kUsernameTaken = 1009;
/// From this status on the fault is the server's, and sending again may help.
constexpr int kServerError = 500;

struct Refusal {
  int errorCode;
  // A member pointer rather than a text, so that the wording is looked up in the texts in force
  // when the refusal is shown.
  std::string data::AccountFormTexts::*text;
  // Empty where the refusal belongs to no single field, as with an unknown account or too many
  // tries.
  std::string_view field;
};

constexpr Refusal kRefusals[] = {
    {1001, &data::AccountFormTexts::unknownAccount, {}},
    {1003, &data::AccountFormTexts::wrongPassword, kPassword},
    {1005, &data::AccountFormTexts::badEmail, kEmail},
    {1006, &data::AccountFormTexts::emailTaken, kEmail},
    {1007, &data::AccountFormTexts::badUsername, kUsername},
    {1008, &data::AccountFormTexts::badPassword, kPassword},
    {kUsernameTaken, &data::AccountFormTexts::usernameTaken, kUsername},
    {1020, &data::AccountFormTexts::badCode, kCode},
    {services::kTooManyTries, &data::AccountFormTexts::tooManyTries, {}},
};

// Looks the code up in the table and words it at its field: 1006 gives `emailTaken` at `kEmail`. A
// code without a row falls through to the general `loginRefusal` text, without a field.
void explain(const AccountForm& form, const data::Texts& texts, int errorCode) {
  for (const Refusal& refusal : kRefusals) {
    if (refusal.errorCode == errorCode)
      return form.complain(texts.TEXT.ACCNTFORM.*refusal.text, refusal.field);
  }
  form.complain(texts.loginRefusal(errorCode));
}

}  // namespace

PasswordAccount::PasswordAccount(App& app) : PasswordAccountScreen(app), form_(app.scope) {}

void PasswordAccount::show(Form form) {
  switch (form) {
    case Form::SignIn: return openSignIn();
    case Form::SignUp: return openSignUp();
    case Form::Forgot: return openForgot();
  }
}

void PasswordAccount::backKey() {
  // The form for the code and new password enters no state of its own, so the state is still
  // Forgot there and going back from it leads to sign-in too.
  if (app_.navigator().state() == GameState::Forgot) return openSignIn();
  hide();
  app_.navigator().enter(GameState::AccountMenu);
}

void PasswordAccount::showTextField(bool shown) {
  if (form_) form_->showFields(shown);
}

void PasswordAccount::openSignIn() {
  const auto& t = app_.texts().TEXT.ACCNTFORM;
  app_.navigator().enter(GameState::SignIn);
  form_.open(app_, Content{.title = t.signIn,
                           .fields = {{kUsername, t.username}, {kPassword, t.password, true}},
                           .submit = t.signIn,
                           .onSubmit =
                               [this](const Values& entered) {
                                 signIn(
                                     backendCalls::loginWithPlayFab(entered[kUsername], entered[kPassword]),
                                     entered[kUsername], entered[kPassword]);
                               },
                           .onClose = [this] { backKey(); },
                           .onForgot = [this] { openForgot(); }});
}

void PasswordAccount::openSignUp() {
  const auto& t = app_.texts().TEXT.ACCNTFORM;
  const auto submit = [this, &t](const Values& entered) {
    const std::string& password = entered[kPassword];
    // Compared here, before anything is sent; the back-end gets the password only once and could
    // not tell.
    if (entered[kPasswordAgain] != password) return form_->complain(t.passwordsDiffer, kPasswordAgain);
    signUp(entered[kUsername], entered[kEmail], password);
  };
  app_.navigator().enter(GameState::SignUp);
  form_.open(app_, Content{.title = t.signUp,
                           .fields = {{kUsername, t.username},
                                      {kEmail, t.email},
                                      {kPassword, t.password, true},
                                      {kPasswordAgain, t.passwordAgain, true}},
                           .submit = t.signUp,
                           .onSubmit = submit,
                           .onClose = [this] { backKey(); }});
}

void PasswordAccount::openForgot() {
  const auto& t = app_.texts().TEXT.ACCNTFORM;
  const auto askForCode = [this](const Values& entered) {
    const std::string& email = entered[kEmail];
    send(backendCalls::sendAccountRecoveryEmail(email), [this, email](const Reply&) {
      // `send` leaves the overlay up after an accepted reply, so a step that ends in another form
      // has to take it down.
      app_.loadingOverlay->hide();
      openNewPassword(email);
    });
  };
  app_.navigator().enter(GameState::Forgot);
  form_.open(app_, Content{.title = t.newPassword,
                           .note = t.askEmail,
                           .fields = {{kEmail, t.email}},
                           .submit = t.sendCode,
                           .onSubmit = askForCode,
                           .onClose = [this] { backKey(); }});
}

void PasswordAccount::openNewPassword(const std::string& email) {
  const auto& t = app_.texts().TEXT.ACCNTFORM;
  // A new password that was saved but whose sign-in lost the connection leaves the player on this form, with
  // the code used up. Sent again with the same code and password, the form signs in with them.
  struct Saved {
    std::string code;
    std::string password;
    std::string username;
  };
  // Shared, because the reply handler fills it in and a later submit of the same form reads it,
  // each through its own copy of the pointer.
  const auto saved = std::make_shared<std::optional<Saved>>();
  const auto reset = [this, email, saved](const Values& entered) {
    const std::string& code = entered[kCode];
    const std::string& password = entered[kPassword];
    // Both must match what was saved. With either one changed, the entries go out as a new reset.
    if (*saved && (*saved)->code == code && (*saved)->password == password) {
      const std::string& username = (*saved)->username;
      return signIn(backendCalls::loginWithPlayFab(username, password), username, password);
    }
    send(
        backendCalls::resetPassword(email, code, password),
        [this, saved, code, password](const Reply& reply) {
          // This form knows only the mail address, so the name to sign in with is taken from the
          // reply.
          const std::string username = reply.data()["Username"].text();
          *saved = Saved{code, password, username};
          signIn(backendCalls::loginWithPlayFab(username, password), username, password);
        },
        {}, Owed::NewPassword);
  };
  form_.open(app_, Content{.title = t.newPassword,
                           .note = t.askCode,
                           .fields = {{kCode, t.code}, {kPassword, t.password, true}},
                           .submit = t.savePassword,
                           .onSubmit = reset,
                           .onClose = [this] { backKey(); }});
}

void PasswordAccount::signUp(const std::string& username, const std::string& email,
                             const std::string& password) {
  // A sign-up can make the account and leave the player on this form: its answer was lost with the
  // connection, or the step after it was, which leaves the name and password in the record. Sent again, it
  // signs in to that account.
  const auto account = std::pair(username, password);
  // Stores this attempt and compares the previous one in a single step. A first try with "ann" and
  // "pw" finds nothing and gives false; the same pair sent again without an answer in between
  // gives true.
  const bool isUnansweredBefore = std::exchange(unansweredSignUp_, account) == account;
  const auto isOwnAccount = [this, account, isUnansweredBefore](const Reply& refusal) {
    // A refusal is an answer, so the attempt no longer counts as unanswered; the earlier finding
    // lives on in the captured flag.
    unansweredSignUp_.reset();
    const auto& record = app_.player.authentication;
    const bool isMadeHere = isUnansweredBefore || std::pair(record.userName, record.password) == account;
    // Only a taken name can mean that the account is the player's own. Returning false hands the
    // refusal back to `send`, which words it.
    if (refusal.errorCode != kUsernameTaken || !isMadeHere) return false;
    signIn(backendCalls::loginWithPlayFab(account.first, account.second), account.first, account.second);
    return true;
  };
  send(
      backendCalls::registerPlayFabUser(username, email, password),
      [=, this](const Reply& reply) {
        unansweredSignUp_.reset();
        app_.login->withAccount(reply, username, password);
      },
      isOwnAccount, Owed::SignUp);
}

void PasswordAccount::signIn(const services::Call& call, const std::string& username,
                             const std::string& password) {
  // Captures copies, since the reply comes after the caller's strings may be gone.
  send(call, [=, this](const Reply& reply) { app_.login->withAccount(reply, username, password); });
}

void PasswordAccount::send(const services::Call& call, std::function<void(const Reply&)> onAccepted,
                           std::function<bool(const Reply&)> onRefused, std::optional<Owed> owed) {
  app_.loadingOverlay->show();
  // On acceptance, or when `onRefused` returns true, the overlay stays up for the step that
  // follows. Otherwise it comes down before the refusal is worded, and the form can be used again.
  const auto onReply = [this, onAccepted, onRefused](const Reply& reply) {
    if (reply.ok()) return onAccepted(reply);
    if (onRefused && onRefused(reply)) return;
    app_.loadingOverlay->hide();
    explain(*form_, app_.texts(), reply.errorCode);
  };
  app_.login->withDictionaryKey(form_->scope(), [this, call, onReply, owed] {
    // A refusal with status 400 counts as an answer and reaches `onReply`; a 500 or 503 does not,
    // so it is never worded as a fault in the entries.
    const auto isAnswer = [](const Reply& reply) { return reply.code < kServerError; };
    // Given up, as one kept too long for its answer is, the form is the player's again.
    const Site site{.number = alertNumbers::kPasswordForm, .accepts = isAnswer, .onGiveUp = [this] {
                      app_.loadingOverlay->hide();
                    }};
    // Sign-up and password reset come with an `owed` value and go through the journal; sign-ins
    // and the recovery mail are plain requests.
    if (owed) return app_.journal->pay(form_->scope(), site, *owed, call, onReply);
    request(app_, form_->scope(), site, call, onReply);
  });
}

}  // namespace quillori
