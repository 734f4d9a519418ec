#include "app/Login.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/GuestLogin.hpp"
#include "app/HeaderBar.hpp"
#include "app/Journal.hpp"
#include "app/Lifecycle.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Portrait.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Account.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Social.hpp"

namespace quillori {
namespace {

namespace backendCalls = services::backendCalls;
using services::Reply;

constexpr auto kPushRegistrationDelay = 5000ms;

Site startTokenSite() {
  return {.number = alertNumbers::kStartToken, .showsErrorCode = true};
}

Site resumeSite() {
  return {.number = alertNumbers::kResumeSignIn, .refusedNumber = alertNumbers::kResumeSignInRefused};
}

/// The server's status is compared as text, whether it sends 0.14 or "0.14".
std::string asText(const base::Field& field) {
  return field.json().is_number() ? base::toText(field.json()) : field.text();
}

/// A ticket goes back to the server in a header, where nothing but visible ASCII can stand.
bool isHeaderToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char each) { return each > ' ' && each < '\x7F'; });
}

bool hasPassword(const PlayerRecord& record) {
  return !record.authentication.userName.empty() && !record.authentication.password.empty();
}

}  // namespace

void storeTicket(App& app, const Reply& signIn) {
  const base::Field field = signIn.data()["SessionTicket"];
  const std::string ticket = field.text();
  if (!isHeaderToken(ticket)) field.fail("must be visible ASCII characters");
  const std::string playerId = signIn.data()["PlayFabId"].text();
  PlayerRecord::Authentication& authentication = app.player.authentication;
  // Another account, such as a guest made anew by a server that lost the old one, counts its changes from
  // its own start: the places taken of the old one's would keep out all its figures.
  if (playerId != authentication.playerId) app.player.figuresTaken = {};
  authentication.playerId = playerId;
  authentication.ticket = ticket;
}

void Login::onStart() {
  if (app_.player.authentication.isSignedIn) registerPushSoon();
}

void Login::checkVersion(engine::Scope& scope, int site, std::function<void()> onAccepted) {
  // A try from the alert counts as a re-send, so the alert comes back one automatic re-send sooner.
  const Site asking{.number = site, .onRetry = [this] { ++app_.retryCount; }};
  request(app_, scope, asking, backendCalls::getVersion(), [this, onAccepted](const Reply& reply) {
    const base::Field title = reply.data()["Data"];
    const base::Json decoded = base::parseJson(title["serverstat"].text(), "serverstat");
    const base::Field status(decoded, "serverstat");
    const data::Texts& texts = app_.texts();
    if (asText(status["maintenance"]) != "0") {
      return app_.lifecycle->endWithAlert(texts.titles.gameName, texts.messages.maintenance);
    }
    const std::string& version = app_.settings.identifiers.protocolVersion;
    if (asText(status["old"]) != version && asText(status["new"]) != version) {
      return app_.lifecycle->endWithAlert(texts.titles.updateNeeded, texts.messages.versionUnsupported);
    }
    app_.dictionaryKey = title["key"].text();
    onAccepted();
  });
}

void Login::withDictionaryKey(engine::Scope& scope, std::function<void()> next) {
  if (!app_.dictionaryKey.empty()) return next();
  checkVersion(scope, alertNumbers::kDictionaryKeyVersion, std::move(next));
}

void Login::byStoredMethod() {
  const PlayerRecord& record = app_.player;
  if (!record.authentication.isSignedIn) return app_.accountMenu->show();
  if (!record.socialIdentity.accessToken.empty()) {
    return withToken(startTokenSite(), [this] {
      withPicture(alertNumbers::kStartPicture, [this] {
        finish();
        if (!app_.player.authentication.pictureUrl.empty()) app_.navigator().enter(GameState::SignedIn);
      });
    });
  }
  if (hasPassword(record)) {
    // A reply that is neither a sign-in nor a refusal of the password is the server's fault.
    const auto giveUp = [this] {
      app_.signOut(SignOutCause::SignInFailed);
      notices::show(app_, app_.scope, app_.texts().titles.requestFailed,
                    alertNumbers::prefix(alertNumbers::kStoredPasswordUnanswerable) +
                        app_.texts().messages.serverNotAnswering);
    };
    return withStoredPassword(
        {.number = alertNumbers::kStoredPassword, .alert = kRequestFailedOk, .onRefused = giveUp},
        [this] { finishWithAccountInfo(); });
  }
  if (record.authentication.isDeviceGuest) return asGuest();
  app_.signOut(SignOutCause::NoWayIn);
}

void Login::asGuest() {
  withDictionaryKey(app_.session, [this] {
    guestLogin::signInWithDeviceId(app_, [this] {
      // Credentials left by an earlier account would take precedence at the next start.
      app_.player.authentication.userName.clear();
      app_.player.authentication.password.clear();
      app_.player.socialIdentity = {};
      finishWithAccountInfo();
    });
  });
}

void Login::withSocialToken(const std::string& accessToken) {
  app_.player.socialIdentity.accessToken = accessToken;
  withDictionaryKey(app_.session, [this] {
    withToken(startTokenSite(), [this] {
      withPicture(alertNumbers::kSocialSignInPicture, [this] { finishWithAccountInfo(); });
    });
  });
}

void Login::withAccount(const Reply& signIn, const std::string& uid, const std::string& pid) {
  storeTicket(app_, signIn);
  auto& account = app_.player.authentication;
  account.userName = uid;
  account.password = pid;
  account.isDeviceGuest = false;
  app_.player.socialIdentity = {};
  finishWithAccountInfo();
}

void Login::renew(std::function<void()> onRenewed) {
  signInAgain([this, onRenewed] {
    // The guest's login leaves the counter as it is.
    app_.retryCount = 0;
    app_.loadingOverlay->setLoadingProgress(50);
    withPicture(alertNumbers::kResumePicture, onRenewed);
  });
}

bool Login::signInAgain(std::function<void()> onSignedIn) {
  if (!app_.player.authentication.isSignedIn) return false;
  // Requests refused together wait for one sign-in, which would otherwise ask and tell as often.
  renewalWaiters_.push_back(std::move(onSignedIn));
  if (renewalWaiters_.size() > 1) return true;
  const auto next = [this] {
    registerPushSoon();
    for (const auto& waiter : std::exchange(renewalWaiters_, {})) {
      waiter();
    }
  };
  if (app_.player.socialIdentity.accessToken.empty()) {
    // Whatever waits for the sign-in waits with it for the connection, as a request does.
    hasPassword(app_.player) ? withStoredPassword(resumeSite(), next)
                             : guestLogin::signInWithDeviceId(app_, next, /*waitsForConnection=*/true);
    return true;
  }
  app_.socialSignIn->renewAccessToken(app_.session, [this, next](const std::optional<std::string>& token) {
    app_.waitsForSocialSignIn = false;
    // Without a new token the stored one is tried, and the back-end says whether it still holds.
    if (token) app_.player.socialIdentity.accessToken = *token;
    withToken(resumeSite(), next);
  });
  return true;
}

void Login::onSignOut() {
  renewalWaiters_.clear();
}

void Login::signOutForRefusal(int errorCode) {
  app_.stopWaiting();
  const data::Texts& texts = app_.texts();
  const std::string& reason = errorCode == services::kInvalidUsernameOrPassword
                                  ? texts.messages.storedPasswordRefused
                              : errorCode == services::kTooManyTries ? texts.TEXT.ACCNTFORM.tooManyTries
                                                                     : texts.loginRefusal(errorCode);
  notices::show(app_, app_.session, texts.titles.loginFailed, reason, [this] {
    if (app_.navigator().state() != GameState::AccountMenu) app_.closeCurrentScreen();
    app_.signOut(SignOutCause::RefusedPassword);
    app_.passwordAccount->show(PasswordAccountScreen::Form::SignIn);
  });
}

void Login::signOutForExpiredToken() {
  app_.loadingOverlay->show();
  const data::Texts& texts = app_.texts();
  notices::show(app_, app_.session, texts.titles.socialLoginNeeded,
                alertNumbers::prefix(alertNumbers::kExpiredSocialLogin) + texts.messages.socialLoginExpired,
                [this] {
                  app_.waitsForSocialSignIn = false;
                  if (app_.navigator().state() != GameState::AccountMenu) app_.closeCurrentScreen();
                  app_.signOut(SignOutCause::ExpiredToken);
                });
}

void Login::withToken(Site site, std::function<void()> next) {
  site.accepts = [](const Reply& reply) {
    return reply.ok() || reply.errorCode == services::kSocialTokenExpired;
  };
  request(app_, app_.session, std::move(site),
          backendCalls::loginWithFacebook2(app_.player.socialIdentity.accessToken),
          [this, next](const Reply& reply) {
            if (!reply.ok()) return signOutForExpiredToken();
            storeTicket(app_, reply);
            next();
          });
}

void Login::withPicture(int site, std::function<void()> next) {
  if (app_.player.authentication.pictureUrl.empty()) return next();
  retry(app_, app_.session, {.number = site}, [this, next](const Attempt& attempt) {
    downloadPlayerPicture(app_, app_.session, [attempt, next](bool done) {
      if (!done) return attempt.failed();
      attempt.succeeded();
      next();
    });
  });
}

void Login::withStoredPassword(Site site, std::function<void()> next) {
  // Asking again would never help: the password was changed, or the account is gone, or the address has
  // spent its tries of late, which asking again only prolongs.
  // A server merely too busy answers with the same code, but not as a refusal.
  constexpr int kRefused = 429;
  const auto isRefusal = [](const Reply& reply) {
    return reply.errorCode == services::kInvalidUsernameOrPassword ||
           reply.errorCode == services::kAccountNotFound ||
           (reply.errorCode == services::kTooManyTries && reply.code == kRefused);
  };
  site.accepts = [isRefusal](const Reply& reply) { return reply.ok() || isRefusal(reply); };
  const auto& account = app_.player.authentication;
  request(app_, app_.session, std::move(site),
          backendCalls::loginWithPlayFab(account.userName, account.password),
          [this, next](const Reply& reply) {
            if (!reply.ok()) return signOutForRefusal(reply.errorCode);
            storeTicket(app_, reply);
            app_.saveRecord();
            next();
          });
}

void Login::finishWithAccountInfo() {
  request(app_, app_.session, {.number = alertNumbers::kAccountInfo, .accepts = anyReply},
          backendCalls::getAccountInfo(app_.ticket()), [this](const Reply& reply) {
            if (!reply.ok()) return app_.signOut(SignOutCause::RefusedAccountInfo);
            auto& account = app_.player.authentication;
            account.displayName = reply.data()["UserInfo"]["TitleInfo"]["DisplayName"].textOr();
            const auto go = [this] {
              if (app_.engine.device().appStore == engine::AppStore::Google) app_.purchases->restore();
              finish();
            };
            // A guest made by a try whose reply died with the game was never known to be new, so never named.
            if (account.isDeviceGuest && account.displayName.empty()) return guestLogin::nameGuest(app_, go);
            go();
          });
}

void Login::finish() {
  app_.takeBackSignedOutRecord();
  app_.player.authentication.isSignedIn = true;
  app_.waitsForSocialSignIn = false;
  app_.saveRecord();
  // After an automatic login the start has seen to it.
  if (app_.navigator().state() != GameState::None) registerPushSoon();
  app_.passwordAccount->hide();
  app_.accountMenu->hide();
  app_.headerBar->show();
  app_.navigator().moveTo(GameState::SignedIn);
  app_.catalogue->fetch();
  app_.journal->payOwed();
}

void Login::registerPushSoon() {
  pushRegistration_.cancel();
  pushRegistration_ =
      app_.session.after(kPushRegistrationDelay, [this] { app_.pushNotifications->registerForPush(); });
}

}  // namespace quillori
