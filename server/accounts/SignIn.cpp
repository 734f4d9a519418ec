#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "rules/Coins.hpp"
#include "rules/DisplayName.hpp"
#include "server/Routes.hpp"
#include "server/Secrets.hpp"
#include "server/accounts/Passwords.hpp"
#include "server/social/Network.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kPlayerIdLength = 16;
constexpr std::size_t kMinUsername = 3;
constexpr std::size_t kMaxUsername = 20;
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kRecoveryCodeLength = 8;
constexpr std::chrono::hours kRecoveryLifetime{1};
constexpr std::string_view kRecoveryDigestScheme = "hmac-sha256 ";

JsonText signedIn(const std::string& player, bool isNew) {
  return Json{{"PlayFabId", player}, {"NewlyCreated", isNew}};
}

std::string createPlayer(Call& call, const std::string& displayName) {
  auto id = randomHex(kPlayerIdLength);
  const auto created = std::chrono::floor<std::chrono::milliseconds>(call.now.time_since_epoch());
  call.db.change("INSERT INTO players (id, display_name, created, coins) VALUES (?, ?, ?, ?)",
                 {id, displayName, created.count(), rules::coins::kNewAccount});
  return id;
}

/// Signs in to the account that has `value` in `column`, creating it when there is none.
JsonText signInOrCreate(Call& call, std::string_view column, const std::string& value,
                        const std::string& name) {
  if (const auto known = call.db.text(fmt::format("SELECT id FROM players WHERE {} = ?", column), {value})) {
    return signedIn(*known, false);
  }
  const auto player = createPlayer(call, name);
  call.db.change(fmt::format("UPDATE players SET {} = ? WHERE id = ?", column), {value, player});
  return signedIn(player, true);
}

JsonText loginWithDevice(Call& call) {
  const auto device = call.params["deviceID"].text(kMaxIdBytes);
  if (device.empty()) call.params["deviceID"].fail("is empty");
  return signInOrCreate(call, "device_digest", digestOf(device), "");
}

JsonText loginWithSocialNetwork(Call& call) {
  const SocialUser user = socialUserOf(call);
  // A name that an earlier version took may not show as one: the account then starts without a name.
  const bool isShown = rules::faultOfName(user.name) == rules::NameFault::None;
  return signInOrCreate(call, "social_id", user.id, isShown ? user.name : "");
}

JsonText loginWithPassword(Call& call) {
  const auto password = call.params["password"].text();
  auto row = call.db.query("SELECT id, password_digest FROM players WHERE username = ?",
                           {call.params["username"].text()});
  if (!row.next()) throw Failure(kAccountNotFound, "no account has this user name");
  const auto player = row.text(0);
  if (!secretMatches(call, password, row.text(1), player)) {
    call.state.tries.fail(player, call.request.address, call.now);
    throw Failure(kWrongPassword, "the password is wrong");
  }
  return signedIn(player, false);
}

std::string readUsername(const Call& call) {
  auto name = call.params["username"].text();
  const auto isAllowed = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '-'; };
  if (name.size() < kMinUsername || name.size() > kMaxUsername || !std::ranges::all_of(name, isAllowed)) {
    throw Failure(kInvalidUsername,
                  fmt::format("a user name is {} to {} letters, digits, dots, dashes or underscores",
                              kMinUsername, kMaxUsername));
  }
  return name;
}

std::string readEmail(const Call& call) {
  auto email = call.params["email"].text();
  const auto at = email.find('@');
  const bool hasBothParts = at != 0 && at != email.npos && at == email.rfind('@');
  const bool hasDomain = hasBothParts && email.find('.', at + 2) != email.npos && !email.ends_with('.');
  const bool hasBlanks = std::ranges::any_of(email, [](unsigned char c) { return c <= ' '; });
  if (!hasDomain || hasBlanks || email.size() > kMaxEmail)
    throw Failure(kInvalidEmail, "this is no e-mail address");
  return email;
}

JsonText registerWithPassword(Call& call) {
  const auto username = readUsername(call);
  const auto email = readEmail(call);
  const auto password = digestOfNewPassword(call, username);
  if (call.db.number("SELECT 1 FROM players WHERE username = ?", {username})) {
    throw Failure(kUsernameTaken, "this user name is taken");
  }
  if (call.db.number("SELECT 1 FROM players WHERE email = ?", {email})) {
    throw Failure(kEmailTaken, "this e-mail address already has an account");
  }
  const auto player = createPlayer(call, username);
  call.db.change("UPDATE players SET username = ?, email = ?, password_digest = ? WHERE id = ?",
                 {username, email, password, player});
  return signedIn(player, true);
}

struct MailAccount {
  std::string id, username, email;
};

MailAccount accountByEmail(Call& call) {
  auto row = call.db.query("SELECT id, username, email FROM players WHERE email = ?", {readEmail(call)});
  if (!row.next()) throw Failure(kAccountNotFound, "no account has this e-mail address");
  return {row.text(0), row.text(1), row.text(2)};
}

/// An account's latest mail. It is drafted beside its place, so that a full disk fails the call while its
/// code can still be taken back, and is put in its place once the code is stored.
std::filesystem::path recoveryDraftOf(const State& state, const MailAccount& account) {
  return state.outbox() / fmt::format("recovery-{}.txt.draft", account.username);
}

/// Only the server may read it.
void draftRecoveryMail(const State& state, const MailAccount& account, const std::string& date,
                       const std::string& code) {
  const auto outbox = state.outbox();
  std::filesystem::create_directories(outbox);
  std::filesystem::permissions(outbox, std::filesystem::perms::owner_all);
  const std::string text = fmt::format(
      "To: {}\nDate: {}\nSubject: Your Quillori password\n\nHello {},\n\n"
      "Enter this code in the game within an hour to choose a new password:\n\nCode: {}\n\n"
      "If you did not ask for it, your password stays as it is.\n",
      account.email, date, account.username, code);
  const auto draft = recoveryDraftOf(state, account);
  const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  int error = file < 0 ? errno : 0;
  for (std::size_t done = 0; error == 0 && done < text.size();) {
    const auto count = write(file, text.data() + done, text.size() - done);
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (count < 0 && errno != EINTR) {
      error = errno;
    }
  }
  if (file >= 0 && close(file) != 0 && error == 0) error = errno;
  // Such as a full disk.
  if (error != 0) {
    throw std::filesystem::filesystem_error("cannot write the mail", draft,
                                            std::error_code(error, std::generic_category()));
  }
}

/// The form in which a code mailed for `account` is kept: a keyed digest, so that a guess is looked up among
/// the codes waiting at the cost of one quick hash, however many there are. Codes kept by earlier versions,
/// as slow digests, are never of this form: they are not counted or taken, and are gone within their hour.
std::string recoveryDigestOf(const Call& call, const std::string& account, const std::string& code) {
  return std::string(kRecoveryDigestScheme) + keyedDigestOf(call.state.recoveryKey, account + '\n' + code);
}

/// Only the codes kept in the present form count, since only they can be used.
std::int64_t codesWaiting(Call& call, const std::string& account) {
  return call.db
      .number(
          "SELECT count(*) FROM recovery_codes WHERE player = ? AND expires > ? AND substr(digest, 1, ?) = ?",
          {account, call.timestamp(), static_cast<std::int64_t>(kRecoveryDigestScheme.size()),
           kRecoveryDigestScheme})
      .value_or(0);
}

/// Each mail has a code of its own, and a later one leaves the earlier good, so that nobody who asks for mail
/// to someone else's account spoils the code that its owner is about to use. The mails that an address asks
/// for are paced, and an account keeps a bounded number of codes waiting: while it has its fill, every one of
/// them is in its owner's mailbox and works, so a stranger who keeps it full has only sent the owner working
/// codes.
JsonText sendAccountRecoveryEmail(Call& call) {
  const MailAccount account = accountByEmail(call);
  const Limits& limits = call.state.options.settings.limits;
  if (codesWaiting(call, account.id) >= limits.recoveryCodesPerAccount) {
    throw Failure(kTooManyRequests,
                  fmt::format("{} codes mailed within the hour are waiting, and each of them works: use one",
                              limits.recoveryCodesPerAccount));
  }
  // Asking for mail is no guess at the account, and takes nothing of its owner's tries; it takes from its
  // address's mail.
  if (!call.state.recoveryMails.take(call.request.address, call.now)) {
    throw Failure(kTooManyRequests, "too many recovery mails asked for from here: wait a while");
  }
  const auto code = randomDigits(kRecoveryCodeLength);
  call.db.change("INSERT INTO recovery_codes (player, digest, mailed, expires) VALUES (?, ?, ?, ?)",
                 {account.id, recoveryDigestOf(call, account.id, code), call.timestamp(),
                  call.timestamp(kRecoveryLifetime)});
  // Until the code is on disk, a mail would quote a code that may never work.
  auto draft = recoveryDraftOf(call.state, account);
  call.afterRollback.push_back([draft] {
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
  });
  draftRecoveryMail(call.state, account, call.date().text(), code);
  call.afterCommit.push_back([draft = std::move(draft)] {
    auto mail = draft;
    std::filesystem::rename(draft, mail.replace_extension());
  });
  return Json::object();
}

/// A guess is looked up among the waiting codes by its keyed digest, so that a wrong one costs no slow work
/// at all, and the new password's digest is made only for a guess that is right: one slow digest at most,
/// however many codes are waiting.
JsonText resetPassword(Call& call) {
  const MailAccount account = accountByEmail(call);
  const auto refuse = [] { return Failure(kInvalidRecoveryCode, "the code is wrong or no longer good"); };
  // Only a code that was mailed can be guessed, so a guess when none is waiting costs nobody anything.
  if (codesWaiting(call, account.id) == 0) throw refuse();
  // However many codes were asked for, an address may only guess so often a day at an account; each address
  // counts its own, so that a stranger's guesses leave the owner's.
  if (call.db.number(
          "SELECT count(*) FROM recovery_failures WHERE player = ? AND address = ? AND expires > ?",
          {account.id, call.request.address, call.timestamp()}) >=
      call.state.options.settings.playerLimits.recoveryFailuresPerDay) {
    throw refuse();
  }
  const auto password = newPassword(call);
  // A guess is a try at the account, as a password is, taken before the guess is answered. The call is made
  // again once the new password's digest is done, and has taken its try by then.
  const bool isFirstPass = call.slowResults == nullptr || call.slowResults->empty();
  if (isFirstPass && !call.state.tries.take(account.id, call.request.address, call.now)) {
    throw Failure(kTooManyRequests, "too many tries: wait a minute and try again");
  }
  const auto code = call.params["code"].text(kMaxIdBytes);
  if (call.db
          .number("SELECT count(*) FROM recovery_codes WHERE player = ? AND expires > ? AND digest = ?",
                  {account.id, call.timestamp(), recoveryDigestOf(call, account.id, code)})
          .value_or(0) == 0) {
    call.db.change("INSERT INTO recovery_failures (player, address, expires) VALUES (?, ?, ?)",
                   {account.id, call.request.address, call.timestamp(std::chrono::days(1))});
    call.state.tries.fail(account.id, call.request.address, call.now);
    call.db.commitSoFar();
    throw refuse();
  }
  // Its try is taken already.
  const auto digest = digestOfSecret(call, password, "");
  call.db.change("UPDATE players SET password_digest = ? WHERE id = ?", {digest, account.id});
  call.db.change("DELETE FROM recovery_codes WHERE player = ?", {account.id});
  call.db.change("DELETE FROM tickets WHERE player = ?", {account.id});
  // A re-send of the sign-up would still get a ticket with the old password.
  call.db.change("DELETE FROM answers WHERE data = ?", {signedIn(account.id, true).text()});
  return Json{{"Username", account.username}};
}

JsonText linkSocialNetwork(Call& call) {
  const SocialUser user = socialUserOf(call);
  const auto owner = call.db.text("SELECT id FROM players WHERE social_id = ?", {user.id});
  if (owner == call.player) return Json::object();
  if (owner) throw Failure(kAlreadyClaimed, "this social identity belongs to another account");
  if (!call.db.change("UPDATE players SET social_id = ? WHERE id = ? AND social_id IS NULL",
                      {user.id, call.player})) {
    throw Failure(kAlreadyLinked, "this account has another social identity");
  }
  return Json::object();
}

}  // namespace

void addSignIn(Routes& routes) {
  routes.calls["/api/loginWithCustomID"] = {loginWithDevice, "LoginWithCustomID", Access::SignIn};
  routes.calls["/api/loginWithIOSDeviceID"] = {loginWithDevice, "LoginWithIOSDeviceID", Access::SignIn};
  routes.calls["/api/loginWithPlayFab"] = {loginWithPassword, "LoginWithPlayFab", Access::SignIn, true};
  routes.calls["/api/loginWithFacebook"] = {loginWithSocialNetwork, "LoginWithFacebook", Access::SignIn};
  routes.calls["/api/loginWithFacebook2"] = {loginWithSocialNetwork, "LoginWithFacebook", Access::SignIn};
  routes.calls["/api/registerPlayFabUser"] = {registerWithPassword, "RegisterPlayFabUser", Access::SignIn,
                                              true};
  routes.calls["/api/sendAccountRecoveryEmail"] = {sendAccountRecoveryEmail, "SendAccountRecoveryEmail",
                                                   Access::Open, true};
  routes.calls["/api/resetPassword"] = {resetPassword, "ResetPassword", Access::Open, true};
  routes.calls["/api/linkPFPlayertoFacebookAccount"] = {linkSocialNetwork, "LinkFacebookAccount"};
}

}  // namespace quillori::server
