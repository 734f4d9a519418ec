#include "social/AccountLink.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Portrait.hpp"
#include "app/Settings.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "social/Identity.hpp"

namespace quillori {
namespace {

namespace backendCalls = services::backendCalls;
using services::Reply;

/// The numbers by which the alerts of each entry's steps can be told apart.
struct SiteNumbers {
  int link;
  int profile;
  int storeUnsuccessful;
  int storeRefused;
  int storeUnanswered;
};

constexpr SiteNumbers sitesOf(LinkEntry entry) {
  if (entry == LinkEntry::ScoreShare) {
    return {alertNumbers::kScoreShareLink, alertNumbers::kScoreShareLinkProfile,
            alertNumbers::kScoreShareLinkStoredUnsuccessful, alertNumbers::kScoreShareLinkStoredRefused,
            alertNumbers::kScoreShareLinkStored};
  }
  if (entry == LinkEntry::CreateGame) {
    return {0, alertNumbers::kCreateGameLinkProfile, alertNumbers::kCreateGameLinkStoredUnsuccessful,
            alertNumbers::kCreateGameLinkStoredRefused, alertNumbers::kCreateGameLinkStored};
  }
  return {0, alertNumbers::kSettingsLinkProfile, alertNumbers::kSettingsLinkStoredUnsuccessful,
          alertNumbers::kSettingsLinkStoredRefused, alertNumbers::kSettingsLinkStored};
}

/// The notice that explains a refusal which asking again cannot change; none for any other reply.
std::string data::AlertMessages::*refusalNotice(const Reply& reply) {
  if (reply.error == "LinkedAccountAlreadyClaimed") return &data::AlertMessages::socialAccountTaken;
  return reply.error == "AccountAlreadyLinked" ? &data::AlertMessages::alreadyLinked : nullptr;
}

}  // namespace

AccountLink::AccountLink(engine::Scope& scope, App& app, services::SocialPlugin& plugin, LinkEntry entry,
                         std::function<void(bool)> onEnd)
    : scope_(scope), app_(app), plugin_(plugin), entry_(entry), onEnd_(std::move(onEnd)) {}

void AccountLink::start() {
  showWaiting();
  if (entry_ == LinkEntry::ScoreShare) return logIn(kFriendsAndEmail);
  if (plugin_.currentAccessToken().empty()) return doLogin();
  sendLink(plugin_.currentAccessToken());
}

void AccountLink::doLogin() {
  if (app_.settings.identifiers.socialAppId.empty()) {
    const data::Texts& texts = app_.texts();
    app_.session.alert(
        {texts.titles.socialLoginError,
         alertNumbers::prefix(alertNumbers::kSocialLoginUnavailable) + texts.messages.socialLoginUnavailable,
         {texts.buttons.retry}});
    return end(false);
  }
  connectivity::checkInternetConnection(app_, scope_, [this](bool online) {
    // The first login asks for friends and e-mail alone; publishing is asked for only when that brought no
    // token.
    if (online) return logIn({.friends = true, .email = true, .publishing = true});
    connectivity::alertNoInternetConnection(app_);
    end(false);
  });
}

void AccountLink::logIn(services::Permissions again) {
  logInForToken(plugin_, scope_, again,
                [this](const std::optional<std::string>& token) { token ? sendLink(*token) : end(false); });
}

void AccountLink::sendLink(const std::string& token) {
  // The record takes the token only once the link stands: a record saved before, by a suspend on the way,
  // would sign in to the social identity alone, which the back-end makes into an account of its own.
  token_ = token;
  Site site = optionalStep(sitesOf(entry_).link, {.title = &data::AlertTitles::socialLink,
                                                  .message = &data::AlertMessages::linkFailed});
  site.accepts = [](const Reply& reply) { return reply.ok() || refusalNotice(reply) != nullptr; };
  request(app_, scope_, site, backendCalls::linkPFPlayertoFacebookAccount(app_.ticket(), token_),
          [this](const Reply& reply) {
            if (reply.ok()) return askProfile();
            const data::Texts& texts = app_.texts();
            app_.session.alert(
                {texts.titles.socialLink, texts.messages.*refusalNotice(reply), {texts.buttons.close}});
            end(false);
          });
}

void AccountLink::askProfile() {
  const auto ask = [this](const Attempt& attempt) {
    socialNetworkClient(app_, scope_).fetchSocialProfile(token_, [this, attempt](const auto& reply) {
      if (!reply.value || reply.value->id.empty()) return attempt.failed();
      attempt.succeeded();
      app_.player.socialIdentity.accessToken = token_;
      storeProfile(app_, *reply.value, token_);
      // From now on the token is the way into this account.
      auto& account = app_.player.authentication;
      account.userName.clear();
      account.password.clear();
      account.isDeviceGuest = false;
      app_.saveRecord();
      if (entry_ == LinkEntry::CreateGame) app_.loadingOverlay->show();
      sendProfile();
    });
  };
  retry(app_, scope_,
        optionalStep(sitesOf(entry_).profile, {.title = &data::AlertTitles::socialRequestError,
                                               .message = &data::AlertMessages::socialNotAnswering}),
        ask);
}

void AccountLink::sendProfile() {
  const auto makeCall = [this] {
    const auto& record = app_.player.socialIdentity;
    const services::Params info{{"AccessToken", record.accessToken},
                                {"NameOnFB", record.name},
                                {"email", record.email},
                                {"alreadyCallLogin", record.hasSignedIn}};
    return backendCalls::runCloudScript(app_.ticket(), services::Action::StoreSocialProfile,
                                        {{"PlayFabId", app_.playerId()}, {"FacebookInfo", info}});
  };
  const SiteNumbers sites = sitesOf(entry_);
  const Site site{
      .number = sites.storeUnanswered,
      .refusedNumber = sites.storeRefused,
      .unsuccessfulNumber = sites.storeUnsuccessful,
      .alert = kRequestFailedOk,
      .accepts = [](const Reply& reply) { return reply.ok() && reply.results()["isSuccess"].flagOr(); },
      // The link stands and the record already signs in by the token, so giving up here keeps the token: the
      // next start signs in to this account as before.
      .onExhausted =
          [this](bool online) {
            if (!online) stopKeepingToken();
          }};
  request(app_, scope_, site, makeCall,
          [this](const Reply&) { entry_ == LinkEntry::Settings ? downloadPicture() : end(true); });
}

void AccountLink::downloadPicture() {
  app_.loadingOverlay->hide();
  const auto download = [this](const Attempt& attempt) {
    downloadPlayerPicture(app_, scope_, [this, attempt](bool done) {
      if (!done) return attempt.failed();
      attempt.succeeded();
      app_.saveRecord();
      notices::show(app_, app_.session, app_.texts().titles.socialNetwork,
                    app_.texts().messages.socialConnected);
      onEnd_(true);
    });
  };
  retry(app_, scope_,
        {.number = alertNumbers::kSettingsLinkPicture,
         .onExhausted =
             [this](bool online) {
               if (!online) onEnd_(true);
             }},
        download);
}

Site AccountLink::optionalStep(int number, RetryAlert alert) {
  alert.giveUpButton = &data::AlertButtons::close;
  return {.number = number,
          .alert = alert,
          .onExhausted = [this](bool online) { online ? app_.stopWaiting() : end(false); },
          .onRetry = [this] { showWaiting(); },
          .onGiveUp = [this] { end(false); }};
}

void AccountLink::showWaiting() {
  if (entry_ == LinkEntry::ScoreShare) app_.engine.setActivityIndicator(true);
  if (entry_ == LinkEntry::Settings) app_.loadingOverlay->show();
}

void AccountLink::stopKeepingToken() {
  app_.stopWaiting();
  onEnd_(false);
}

void AccountLink::end(bool linked) {
  if (!linked) app_.player.socialIdentity.accessToken.clear();
  // Or the next attempt would offer the same identity again, without asking.
  if (app_.player.socialIdentity.accessToken.empty()) plugin_.logout();
  app_.stopWaiting();
  onEnd_(linked);
}

}  // namespace quillori
