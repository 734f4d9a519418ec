#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/State.hpp"
#include "data/AlertTexts.hpp"
#include "engine/Scope.hpp"
#include "services/Backend.hpp"
#include "services/BackendCalls.hpp"

// What every request does when its reply is missing or failed. It is sent again five seconds later, five
// times, counted on the one counter that all requests share. Then the connection is probed: if it is up, an
// alert offers to start over, and if not, the no-connection alert leads to somewhere safe, and the request
// waits for the connection to come back to be sent again under its key.
namespace quillori {

class App;

/// The alert of a request that keeps failing, by the names of its texts.
struct RetryAlert {
  std::string data::AlertTitles::*title = &data::AlertTitles::requestFailed;
  std::string data::AlertMessages::*message = &data::AlertMessages::serverNotAnswering;
  std::string data::AlertButtons::*retryButton = &data::AlertButtons::retry;
  /// None by default.
  std::string data::AlertButtons::*giveUpButton = nullptr;
  /// Leaves that button out when no reply came, since the request may have been carried out.
  bool insistsWithoutReply = false;
};

/// The common alert, with "OK" for "Retry".
inline constexpr RetryAlert kRequestFailedOk{.retryButton = &data::AlertButtons::ok};
inline constexpr RetryAlert kSendFailed{.title = &data::AlertTitles::sendError,
                                        .message = &data::AlertMessages::notDelivered};
/// For the social network's own requests.
inline constexpr RetryAlert kSocialNetworkFailed{.title = &data::AlertTitles::socialLoginError,
                                                 .message = &data::AlertMessages::socialNotAnswering};

/// A place that sends a request, and how it differs from the others.
struct Site {
  /// Opens the alert's text, so that a player's report names the place; 0 for none.
  int number = 0;
  /// The number is padded with zeros to this many.
  int digits = 1;
  /// Stands for `number` when the last reply came but was refused.
  int refusedNumber = 0;
  /// Stands for both when the last reply was "OK" but not accepted.
  int unsuccessfulNumber = 0;
  RetryAlert alert;
  /// Puts the last reply's error code after the number.
  bool showsErrorCode = false;
  FromTag tag = FromTag::None;
  /// Which replies reach the listener; any other is a failure. By default those that are "OK".
  std::function<bool(const services::Reply&)> accepts;
  /// What the request goes under, for one that continues an earlier request never answered; by default a
  /// new key.
  std::string idempotencyKey;
  /// Send under this ticket, that of an account no longer signed in, and never sign in again for it.
  std::string ticket;
  /// A success leaves the shared counter as it is.
  bool keepsCounter = false;
  /// When the re-sends are used up, no alert follows; a request that met no connection still goes again once
  /// it is back.
  bool endsSilently = false;
  /// Called when the re-sends are used up, before either alert. A site that has it takes a lost connection
  /// into its own hands, so its request does not wait for the connection to come back.
  std::function<void(bool online)> onExhausted;
  /// Takes the alert's place when the connection is up and the last reply was refused.
  std::function<void()> onRefused;
  /// Called for the alert's buttons: before the request goes out again, and when it is given up.
  std::function<void()> onRetry;
  std::function<void()> onGiveUp;
  /// Asked before each sending: a request no longer wanted ends there as one given up (`onGiveUp`, or else
  /// `onExhausted` as without a connection), so that nothing waits for it, and nothing is told.
  std::function<bool()> isWanted;
};

/// For a site that deals with refusals itself.
inline bool anyReply(const services::Reply&) {
  return true;
}

using ReplyListener = std::function<void(const services::Reply&)>;

/// Runs a script action until a reply is accepted or the scope closes: always with the ticket of the moment,
/// and with one idempotency key. A ticket that has expired or been ended is replaced by a new sign-in. One
/// that met no connection is sent again once the connection is back, while the same account is signed in.
/// A base::JsonError from the listener makes the reply a failure after all, so read before you change
/// anything.
///
///     request(app_, scope_, {.number = 90}, Action::AreMatchAdsOn, {}, [this](const Reply& reply) {
///       app_.matchAdsOn = reply.results()["isMyAds2"].flag();
///     });
void request(App& app, engine::Scope& scope, Site site, services::Action action,
             const services::Params& params, ReplyListener listener = {});
/// The same for any call, such as `backendCalls::getAccountInfo(app.ticket())`.
void request(App& app, engine::Scope& scope, Site site, services::Call call, ReplyListener listener = {});
/// For a call that must carry things as they are when each re-send goes out.
void request(App& app, engine::Scope& scope, Site site, std::function<services::Call()> makeCall,
             ReplyListener listener = {});

/// One try of something that is retried. Report its outcome once, from a later event.
class Attempt {
 public:
  void succeeded() const;
  /// `refusal` is the reply, if one came. One that says the ticket has expired or been ended has the player
  /// signed in again, and then the try is made again at once.
  void failed(const services::Reply* refusal = nullptr) const;

  struct Course;
  explicit Attempt(std::shared_ptr<Course> course) : course_(std::move(course)) {}

 private:
  std::shared_ptr<Course> course_;
};

/// The same for what is no back-end call, such as a download. Unless asked to wait for the connection, the
/// no-connection alert ends it.
void retry(App& app, engine::Scope& scope, Site site, std::function<void(const Attempt&)> send,
           bool waitsForConnection = false);

namespace connectivity {

/// Answers whether the probe's address can be reached.
void probe(App& app, engine::Scope& scope, std::function<void(bool online)> listener);
/// The same, and resets the shared counter.
void checkInternetConnection(App& app, engine::Scope& scope, std::function<void(bool online)> listener);
/// Says that there is no connection; its button has the current screen recover.
void alertNoInternetConnection(App& app, FromTag from = FromTag::None);

}  // namespace connectivity
}  // namespace quillori
