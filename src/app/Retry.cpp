/*
 * Repeats a request until it succeeds, is given up or is no longer wanted. Each request() builds a
 * call and a judge of its reply, then hands them to a Course through start(), while retry() lets
 * the caller supply the sending itself. The sender reports through Attempt: succeeded() ends the
 * course, and failed() leads to a new sign-in, a delayed retry or, once the retries are used up, a
 * connection probe and an alert. All courses share `app.retryCount`, so failures of one use up the
 * retries of another.
 */
#include "app/Retry.hpp"

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/Login.hpp"
#include "app/Notices.hpp"
#include "app/Settings.hpp"
#include "app/screens/Screen.hpp"
#include "data/Constants.hpp"
#include "data/Texts.hpp"
#include "engine/Http.hpp"

namespace quillori {

/// One request, from its first sending to its end. Its pending reply, timer or alert keeps it alive.
struct Attempt::Course : std::enable_shared_from_this<Course> {
  // The last initializer reads `this->site` because the parameter has been moved from by then;
  // `site` must therefore stay declared before `waitsForConnection`. A site with `onExhausted`
  // never waits for the connection here.
  Course(App& app, engine::Scope& scope, Site site, std::function<void(const Attempt&)> send,
         bool waitsForConnection)
      : app(app),
        scope(scope),
        site(std::move(site)),
        send(std::move(send)),
        account(app.playerId()),
        waitsForConnection(waitsForConnection && !this->site.onExhausted) {}

  void attempt() {
    // Asked before every sending, retries included, as the wish may have lapsed during a delay. An
    // unwanted request ends with a single hook, `onGiveUp` before `onExhausted`.
    if (!site.isWanted || site.isWanted()) return send(Attempt(shared_from_this()));
    if (site.onGiveUp) {
      site.onGiveUp();
    } else if (site.onExhausted) {
      site.onExhausted(false);
    }
  }

  void afterFailure() {
    const auto self = shared_from_this();
    // Tested before the count goes up. With a maximum of 3 and a lone request starting at 0, the
    // failures at counts 0 to 3 each schedule another try and the one at 4 does not, which makes
    // five sendings.
    if (app.retryCount > data::kMaxRetryCount) {
      if (site.endsSilently) {
        // Quietly too, what met no connection goes again once it is back.
        if (waitsForConnection) {
          // A bare probe, which leaves the shared `retryCount` as it is, unlike the check below.
          connectivity::probe(app, scope, [self](bool online) {
            if (!online) self->whileOpen([&self] { self->awaitConnection(); });
          });
        }
        return;
      }
      connectivity::checkInternetConnection(app, scope, [self](bool online) { self->afterProbe(online); });
      return;
    }
    scope.after(data::kRetryDelay, [self] {
      ++self->app.retryCount;
      self->attempt();
    });
  }

  void afterProbe(bool online) {
    // Runs whether online or not, and before anything else; it may close the scope, which is why
    // the waiting and the alert below go through `whileOpen`.
    if (site.onExhausted) site.onExhausted(online);
    if (!online) {
      connectivity::alertNoInternetConnection(app, site.tag);
      if (waitsForConnection) whileOpen([this] { awaitConnection(); });
    } else if (errorCode && site.onRefused) {
      site.onRefused();
    } else {
      whileOpen([this] { showAlert(); });
    }
  }

  /// Looks again every few seconds, and sends the request again under its key once the connection is back.
  void awaitConnection() {
    scope.after(data::kRetryDelay, [self = shared_from_this()] {
      connectivity::probe(self->app, self->scope, [self](bool online) {
        // There is no limit to these rounds; they go on for as long as the scope runs its timers.
        if (!online) return self->awaitConnection();
        // What one account asked for is never sent with another's ticket.
        if (self->app.playerId() != self->account || !self->app.player.authentication.isSignedIn) {
          return self->app.engine.log(
              "A request kept for the connection's return was given up at a sign-out");
        }
        // The new round starts with all its retries and without the error of the last one.
        self->app.retryCount = 0;
        self->errorCode.reset();
        self->attempt();
      });
    });
  }

  void showAlert() {
    const data::Texts& texts = app.texts();
    const RetryAlert& form = site.alert;
    enum Button { kRetry, kGiveUp };
    std::vector buttons{texts.buttons.*form.retryButton};
    // Where the form insists, an attempt that got no reply offers only the retry button. Retry is
    // put in first, so its index matches `kRetry` either way.
    const bool mayGiveUp = form.giveUpButton && (errorCode || !form.insistsWithoutReply);
    if (mayGiveUp) buttons.push_back(texts.buttons.*form.giveUpButton);
    // The common message would say that the server is not answering when it did answer, and refused.
    const bool isRefused = errorCode && form.message == &data::AlertMessages::serverNotAnswering;
    const std::string& message = isRefused ? texts.messages.serverRefused : texts.messages.*form.message;
    scope.alert({texts.titles.*form.title, prefix() + message, buttons,
                 [self = shared_from_this()](int button) { self->afterAlert(button == kRetry); }});
  }

  std::string prefix() const {
    // `errorCode` is set whenever a reply came, even with code 0. Such a reply, one without an
    // error that was still not accepted, takes `unsuccessfulNumber` if there is one. A number 7
    // with 3 digits gives "007 - ", and a shown error code 1001 makes it "007 - 1001 - ".
    int number = errorCode && site.refusedNumber != 0 ? site.refusedNumber : site.number;
    if (errorCode == 0 && site.unsuccessfulNumber != 0) number = site.unsuccessfulNumber;
    std::string text = number != 0 ? fmt::format("{:0{}} - ", number, site.digits) : "";
    if (errorCode && site.showsErrorCode) text += fmt::format("{} - ", *errorCode);
    return text;
  }

  void afterAlert(bool again) {
    // The hook comes first and may close the scope, in which case the request is not sent again.
    if (const auto& hook = again ? site.onRetry : site.onGiveUp) hook();
    if (again) whileOpen([this] { attempt(); });
  }

  App& app;
  engine::Scope& scope;
  const Site site;
  const std::function<void(const Attempt&)> send;
  /// Who was signed in when the request was first sent.
  const std::string account;
  /// Met no connection, the request is sent again once the connection is back.
  const bool waitsForConnection;
  /// Of the last reply, if one came.
  std::optional<int> errorCode;
  /// The last try was made with a ticket of a sign-in made for it.
  bool hasSignedInAgain = false;
  /// Runs a step unless a listener or a hook has closed the scope.
  const std::function<void(std::function<void()>)> whileOpen =
      scope.guard([](const std::function<void()>& step) { step(); });
};

void Attempt::succeeded() const {
  course_->hasSignedInAgain = false;
  // Clears the count for all running requests, unless the site asks to keep it.
  if (!course_->site.keepsCounter) course_->app.retryCount = 0;
}

void Attempt::failed(const services::Reply* refusal) const {
  // `refusal` is null when no reply came. It may also be a reply that is ok() but was not accepted
  // or could not be read.
  const bool isTicketRefused = refusal && refusal->errorCode == services::kNotAuthenticated;
  // A ticket that the server refuses just after a sign-in made for it would be refused again.
  if (isTicketRefused && course_->site.ticket.empty() && !std::exchange(course_->hasSignedInAgain, true)) {
    course_->app.engine.log(fmt::format("{} needs a new sign-in", refusal->request));
    // The callback holds the course itself, since this Attempt may be gone when the sign-in ends.
    // Such a retry uses up none of `retryCount`; if signInAgain() answers false, the failure is
    // counted as usual.
    const auto course = course_;
    if (course->app.login->signInAgain([course] { course->whileOpen([&course] { course->attempt(); }); })) {
      return;
    }
  }
  // Any other failure shows that the new ticket was not the trouble, so a later refusal may sign
  // in once more.
  if (!isTicketRefused) course_->hasSignedInAgain = false;
  course_->errorCode = refusal ? std::optional(refusal->errorCode) : std::nullopt;
  if (refusal && !refusal->ok()) {
    course_->app.engine.log(fmt::format("{} was refused: {} {} {}", refusal->request, refusal->code,
                                        refusal->errorCode, refusal->error));
  }
  course_->whileOpen([this] { course_->afterFailure(); });
}

namespace {

void start(App& app, engine::Scope& scope, Site site, std::function<void(const Attempt&)> send,
           bool waitsForConnection) {
  // The course must be owned by a shared_ptr before attempt() runs, because that calls
  // shared_from_this().
  std::make_shared<Attempt::Course>(app, scope, std::move(site), std::move(send), waitsForConnection)
      ->attempt();
}

}  // namespace

void retry(App& app, engine::Scope& scope, Site site, std::function<void(const Attempt&)> send,
           bool waitsForConnection) {
  start(app, scope, std::move(site), std::move(send), waitsForConnection);
}

void request(App& app, engine::Scope& scope, Site site, services::Action action,
             const services::Params& params, ReplyListener listener) {
  request(app, scope, std::move(site), services::backendCalls::runCloudScript(app.ticket(), action, params),
          std::move(listener));
}

void request(App& app, engine::Scope& scope, Site site, services::Call call, ReplyListener listener) {
  const auto withTicket = [&app, call = std::move(call), kept = site.ticket]() mutable {
    // Read anew for every sending, so a retry after a sign-in carries the new ticket. A call made
    // without a ticket stays without one.
    if (!call.ticket.empty()) call.ticket = kept.empty() ? app.ticket() : kept;
    return call;
  };
  request(app, scope, std::move(site), withTicket, std::move(listener));
}

void request(App& app, engine::Scope& scope, Site site, std::function<services::Call()> makeCall,
             ReplyListener listener) {
  const auto isHandled = [&app, accepts = site.accepts, listener,
                          isKeptTicket = !site.ticket.empty()](const services::Reply& reply) {
    try {
      // A refused ticket is mended here by a new sign-in, even where the site reads refusals itself.
      const bool isTicketRefused = reply.errorCode == services::kNotAuthenticated;
      // Answering false sends the reply to Attempt::failed(), which does the signing in.
      if (isTicketRefused && app.player.authentication.isSignedIn && !isKeptTicket) return false;
      if (!(accepts ? accepts(reply) : reply.ok())) return false;
      // Called inside the `try`, so a listener that meets an unusable field makes the attempt fail
      // and may be called again with the reply to the next one. It should read what it needs
      // before it changes anything.
      if (listener) listener(reply);
      return true;
    } catch (const base::JsonError& error) {
      app.engine.log(fmt::format("Unusable reply to {}: {}", reply.request, error.what()));
      return false;
    }
  };
  // The key is fixed when this lambda is made, not when it runs, so all tries of one request carry
  // the same key and can be recognised as repeats. The call itself is made afresh each time.
  const auto send = [&app, &scope, makeCall, isHandled,
                     key = site.idempotencyKey.empty() ? services::uniqueText()
                                                       : site.idempotencyKey](const Attempt& attempt) {
    services::Call call = makeCall();
    call.idempotencyKey = key;
    app.backend->send(scope, call, [attempt, isHandled](const std::optional<services::Reply>& reply) {
      if (reply && isHandled(*reply)) return attempt.succeeded();
      attempt.failed(reply ? &*reply : nullptr);
    });
  };
  start(app, scope, std::move(site), send, /*waitsForConnection=*/true);
}

namespace connectivity {

void probe(App& app, engine::Scope& scope, std::function<void(bool online)> listener) {
  constexpr auto kProbeTimeout = 10s;
  const Settings& settings = app.settings;
  // Any HTTP reply counts as online, even one with an error status; only a request without a
  // result counts as offline.
  scope.request(
      {.url = settings.probeUrl.empty() ? settings.serverUrl + "/ping" : settings.probeUrl,
       .timeout = kProbeTimeout},
      [listener = std::move(listener)](const engine::HttpResult& result) { listener(result.has_value()); });
}

void checkInternetConnection(App& app, engine::Scope& scope, std::function<void(bool online)> listener) {
  probe(app, scope, [&app, listener = std::move(listener)](bool online) {
    // Reset before the listener runs and whatever the answer, so a retry chosen in an alert has a
    // full set of tries again.
    app.retryCount = 0;
    listener(online);
  });
}

void alertNoInternetConnection(App& app, FromTag from) {
  const data::Texts& t = app.texts();
  notices::show(app, app.session, t.titles.networkError, t.messages.noConnection, [&app, from] {
    // The open screen takes over the recovery. Without one, the waiting ends, and the player is
    // signed out only in the `None` and `SignedIn` states.
    if (Screen* screen = app.currentScreen()) return screen->recover(from);
    app.stopWaiting();
    const bool isBeforeLobby =
        app.navigator().state() == GameState::None || app.navigator().state() == GameState::SignedIn;
    if (isBeforeLobby) app.signOut(SignOutCause::LostConnection);
  });
}

}  // namespace connectivity
}  // namespace quillori
